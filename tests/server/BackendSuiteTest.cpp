// The back-end suite against both stores: the embedded service over SQLite, and the server
// over PostgreSQL reached through HttpBackend. Both must answer alike.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <thread>

#include "TestServers.h"
#include "platform/backend/EmbeddedBackend.h"
#include "platform/backend/HttpBackend.h"
#include "support/ScratchFolder.h"

using nlohmann::json;

namespace {

const char* TITLE = "4A1F";

// The parameter names the store: "server" starts the HTTP server on the shared test cluster, the
// other value opens an SQLite file in the scratch folder. The tests work through Backend alone, so
// each expectation is held against both.
class BackendSuite : public testing::TestWithParam<std::string> {
protected:
    void SetUp() override {
        if (GetParam() == "server") {
            TestServers* servers = TestServers::get();
            // A skip in SetUp() leaves out the test body but still runs TearDown(), which
            // therefore has to cope with null servers as well.
            if (!servers) GTEST_SKIP() << "PostgreSQL cannot run here: " << TestServers::whyNot();
            servers->clear();
            url = servers->startInProcess(clock);
            ASSERT_FALSE(url.empty());
        }
    }
    void TearDown() override {
        // The clients go first, while the server they call is still up.
        services.clear();
        if (TestServers* servers = GetParam() == "server" ? TestServers::get() : nullptr)
            servers->stopServers();
    }
    // A new installation (its own save folder) on the back end under test.
    Backend& install() {
        // The number of installations so far names the folder: save-0, then save-1. The embedded
        // back ends are not given it; they share one backend.sqlite, which is how two
        // installations see each other's groups and scores.
        std::string save = folder.file("save-" + std::to_string(services.size()));
        std::filesystem::create_directories(save);
        if (GetParam() == "server")
            services.push_back(std::make_unique<HttpBackend>(url, save, log));
        else
            services.push_back(std::make_unique<EmbeddedBackend>(folder.file("backend.sqlite"), clock, log));
        // The vector holds pointers, so a reference from an earlier install() stays valid when a
        // later one makes the vector grow.
        return *services.back();
    }
    static BackendAnswer call(Backend& service, const std::function<void(Backend::Callback)>& send) {
        return TestServers::await(service, send);
    }
    static std::string login(Backend& service, const std::string& device) {
        auto answer = call(service, [&](auto cb) { service.loginWithDeviceId(TITLE, device, true, cb); });
        // EXPECT and not ASSERT, because gtest's fatal checks return without a value and cannot
        // stand in a function that returns one.
        EXPECT_TRUE(answer.ok) << answer.error.message;
        return answer.result.value("accountId", "");
    }
    static BackendAnswer script(Backend& service, const std::string& name, const json& params) {
        return call(service, [&](auto cb) { service.runScript(name, params, cb); });
    }
    // Takes an account through the steps a join demands: its characters are granted, the level is
    // written into each as its ascension, and then it joins that level's group. The answer
    // returned is the join's.
    static BackendAnswer publish(Backend& service, int level) {
        auto heroes = script(service, "grantCharacters", json::object()).result;
        for (const auto& [heroName, heroId] : heroes.items()) {
            // Copies, because a C++17 lambda cannot capture the names of a structured binding.
            std::string name = heroName;
            std::string id = heroId.get<std::string>();
            call(service, [&](auto cb) {
                // The record is cut into three pieces that join up to one text: for the Warrior
                // they make {"id":"Warrior"}.
                service.updateCharacterData(id,
                                            {{"data1", "{\"id\":"},
                                             {"data2", "\"" + name + "\""},
                                             {"data3", "}"},
                                             {"ascension", std::to_string(level)},
                                             {"active", "true"}},
                                            cb);
            });
        }
        return script(service, "addToSharedGroup", {{"groupId", std::to_string(level)}});
    }

    ScratchFolder folder;
    // In milliseconds. A test moves it with advance() instead of waiting for real time to pass.
    TestClock clock{1'700'000'000'000};
    Log log{"", false};
    std::string url;
    // Declared last and so destroyed first, before the clock, log and folder that the back ends
    // were given.
    std::vector<std::unique_ptr<Backend>> services;
};

}  // namespace

TEST_P(BackendSuite, accountsDataAndGemsAnswerAlike) {
    Backend& a = install();
    std::string account = login(a, "dev-a");
    EXPECT_EQ(account.size(), 16u);
    EXPECT_EQ(login(a, "dev-a"), account) << "the same device logs in to the same account";
    EXPECT_EQ(call(a, [&](auto cb) { a.getInventory(cb); }).error.code, 0);

    json record = {{"Warrior", "{\"id\":\"warrior\"}"}, {"globalstats", "x\u00b7y"}};
    ASSERT_TRUE(call(a, [&](auto cb) { a.updatePlayerData(record, cb); }).ok);
    // "Healer" was never written, and the answer must leave it out rather than give it an empty
    // value.
    auto read = call(a, [&](auto cb) { a.getPlayerData({"Warrior", "globalstats", "Healer"}, cb); });
    EXPECT_EQ(read.result["data"], record);

    // The parentheses around the expected record keep the macro from splitting it at the commas
    // inside the braces.
    EXPECT_EQ(script(a, "grantGems", {{"amount", 100}, {"reason", "gemPickup"}}).result,
              (json{{"amount", 100}}));
    EXPECT_EQ(script(a, "spendGems", {{"amount", 30}, {"key", "box-1"}}).result["amount"], 70);
    EXPECT_EQ(script(a, "spendGems", {{"amount", 30}, {"key", "box-1"}}).result["amount"], 70)
        << "a doubled spend is applied once";
    // 71 is one more than the balance of 70, so it is the smallest spend that has to be refused.
    EXPECT_EQ(script(a, "spendGems", {{"amount", 71}}).error.code, Backend::ERROR_INSUFFICIENT_FUNDS);
    EXPECT_EQ(script(a, "grantGems", {{"amount", 5}, {"reason", "becauseISaidSo"}}).error.code,
              Backend::ERROR_NOT_ALLOWED);
    // Still 70: neither the refused spend nor the refused grant has touched the balance.
    EXPECT_EQ(call(a, [&](auto cb) { a.getInventory(cb); }).result["currencies"]["GM"], 70);

    // Texts that look like SQL are kept as data.
    std::string nasty = "x'); DROP TABLE accounts; --";
    ASSERT_TRUE(call(a, [&](auto cb) { a.updatePlayerData({{nasty, nasty}}, cb); }).ok);
    EXPECT_EQ(call(a, [&](auto cb) { a.getPlayerData({nasty}, cb); }).result["data"][nasty], nasty);
    ASSERT_TRUE(call(a, [&](auto cb) { a.setDisplayName(nasty, cb); }).ok);
    // A login that still finds the account shows that the table named in the text is still there.
    EXPECT_EQ(login(a, "dev-a"), account);
}

TEST_P(BackendSuite, refusalsNameTheFieldAndChangeNothing) {
    Backend& a = install();
    // Before the first login there is no session, and that answers with the same code as an
    // expired one.
    EXPECT_EQ(call(a, [&](auto cb) { a.getInventory(cb); }).error.code, Backend::ERROR_SESSION_EXPIRED);
    login(a, "dev-a");
    // Each request breaks one rule: a value that is not text, a fraction, a group id of the wrong
    // form, a wave out of range, an empty name, and a control character in a key. The message must
    // begin with the field at fault, down to the index in keys[0].
    struct Case {
        const char* field;
        std::function<void(Backend::Callback)> send;
    } cases[] = {
        {"data",
         [&](auto cb) {
             a.updatePlayerData({{"Warrior", 3}}, cb);
         }},
        {"amount",
         [&](auto cb) {
             a.runScript("spendGems", {{"amount", 2.5}}, cb);
         }},
        {"groupId",
         [&](auto cb) {
             a.runScript("addToSharedGroup", {{"groupId", "x9"}}, cb);
         }},
        {"value", [&](auto cb) { a.updateStatistic("Arena wave", 2'000'000, cb); }},
        {"displayName", [&](auto cb) { a.setDisplayName("", cb); }},
        {"keys[0]", [&](auto cb) { a.getPlayerData({"a\x01"}, cb); }},
    };
    for (const auto& c : cases) {
        auto answer = call(a, c.send);
        EXPECT_EQ(answer.error.code, Backend::ERROR_INVALID_REQUEST) << c.field;
        // With position 0, rfind() looks only at the start of the message, so a result of 0 means
        // that it begins with the field.
        EXPECT_EQ(answer.error.message.rfind(c.field, 0), 0u) << answer.error.message;
    }
    // An empty list of keys asks for the whole record, which is empty because the refused update
    // stored nothing.
    EXPECT_EQ(call(a, [&](auto cb) { a.getPlayerData({}, cb); }).result["data"], json::object());
    EXPECT_EQ(script(a, "noSuchScript", json::object()).error.code, Backend::ERROR_NOT_FOUND);
}

TEST_P(BackendSuite, groupsAndPartiesAnswerAlike) {
    Backend& a = install();
    std::string first = login(a, "dev-a");
    EXPECT_EQ(script(a, "addToSharedGroup", {{"groupId", "2"}}).error.code, Backend::ERROR_NOT_ALLOWED)
        << "a join only for the level last published";
    ASSERT_TRUE(publish(a, 2).ok);
    EXPECT_EQ(script(a, "addToSharedGroup", {{"groupId", "3"}}).error.code, Backend::ERROR_NOT_ALLOWED);
    ASSERT_TRUE(script(a, "addToSharedGroup", {{"groupId", "r2"}}).ok)
        << "the release quest's group of the level";

    Backend& b = install();
    std::string second = login(b, "dev-b");
    ASSERT_TRUE(publish(b, 2).ok);
    auto group = call(b, [&](auto cb) { b.getSharedGroupData("2", {}, cb); }).result["data"];
    // Members are numbered from 0 in the order in which they joined.
    EXPECT_EQ(group, (json{{"member0", first}, {"member1", second}}));
    auto list = call(b, [&](auto cb) { b.listCharacters(first, cb); }).result["characters"];
    ASSERT_EQ(list.size(), 6u);
    auto hero = call(b, [&](auto cb) {
        b.getCharacterData(first, list[0]["id"], {"data1", "data2", "data3", "ascension", "active"}, cb);
    });
    EXPECT_EQ(hero.result["data"]["ascension"], "2");
    EXPECT_EQ(hero.result["data"]["data2"], "\"" + list[0]["name"].get<std::string>() + "\"");
    EXPECT_EQ(call(b,
                   [&](auto cb) {
                       b.updateCharacterData(list[0]["id"], {{"active", "false"}}, cb);
                   })
                  .error.code,
              Backend::ERROR_NOT_ALLOWED)
        << "only the owner writes a character";
    ASSERT_TRUE(script(b, "removeFromSharedGroup", {{"groupId", "2"}}).ok);
    EXPECT_EQ(call(b, [&](auto cb) { b.getSharedGroupData("2", {}, cb); }).result["data"].size(), 1u);
}

TEST_P(BackendSuite, theArenaBoardAnswersAlikeAndItsWaveRisesOnlySoFast) {
    Backend& a = install();
    std::string first = login(a, "dev-a");
    Backend& b = install();
    std::string second = login(b, "dev-b");
    // A first wave has nothing to rise from, so 4 and 9 are both taken at once.
    ASSERT_TRUE(call(a, [&](auto cb) { a.updateStatistic("Arena wave", 4, cb); }).ok);
    ASSERT_TRUE(call(b, [&](auto cb) { b.updateStatistic("Arena wave", 9, cb); }).ok);
    EXPECT_EQ(call(a, [&](auto cb) { a.updateStatistic("Arena wave", 5, cb); }).error.code,
              Backend::ERROR_NOT_ALLOWED)
        << "no rise within 10 s";
    // The wave may rise by one for each 10 s: after 20 s the 4 may become 6 but not 7.
    clock.advance(20'000);
    EXPECT_EQ(call(a, [&](auto cb) { a.updateStatistic("Arena wave", 7, cb); }).error.code,
              Backend::ERROR_NOT_ALLOWED);
    ASSERT_TRUE(call(a, [&](auto cb) { a.updateStatistic("Arena wave", 6, cb); }).ok) << "2 in 20 s";
    ASSERT_TRUE(call(b, [&](auto cb) { b.updateStatistic("Arena wave", 1, cb); }).ok)
        << "a lower one is taken";
    const int64_t day = 86'400'000;
    // Moves to the next midnight in UTC. The clock stands 80,020,000 ms into its day, so this adds
    // 6,380,000 ms.
    clock.advance(day - clock.nowMs() % day);
    ASSERT_TRUE(call(b, [&](auto cb) { b.updateStatistic("Arena wave", 3, cb); }).ok) << "so is a new day's";

    auto top = call(a, [&](auto cb) { a.getLeaderboard("Arena wave", 0, 5, cb); }).result;
    ASSERT_EQ(top["entries"].size(), 2u);
    // The 6 was sent before midnight and still leads the 3 sent after it, so a new day does not
    // empty the board. Positions count from 0, which gives the second entry position 1.
    EXPECT_EQ(top["entries"][0]["accountId"], first);
    EXPECT_EQ(top["entries"][0]["value"], 6);
    EXPECT_EQ(top["entries"][1]["position"], 1);
    auto around = call(b, [&](auto cb) { b.getLeaderboardAroundPlayer("Arena wave", 3, cb); }).result;
    EXPECT_EQ(around["entries"].size(), 2u);
    EXPECT_EQ(around["version"], 0);
}

// The lambda makes the parameter the end of each test's name, as in "/embedded". gtest takes only
// letters, digits and underscores there, so a new value must keep to them.
INSTANTIATE_TEST_SUITE_P(BothStores, BackendSuite, testing::Values("embedded", "server"),
                         [](const auto& info) { return info.param; });
