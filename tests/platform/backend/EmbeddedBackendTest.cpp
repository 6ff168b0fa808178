#include <gtest/gtest.h>

#include <filesystem>

#include "platform/backend/EmbeddedBackend.h"
#include "platform/backend/ScriptedBackend.h"
#include "platform/clock/TestClock.h"
#include "platform/runtime/Log.h"
#include "support/ScratchFolder.h"

using nlohmann::json;

namespace {

const char* TITLE = "4A1F";

class EmbeddedBackendTest : public testing::Test {
protected:
    // Sends one request and checks that its answer arrives from poll() and not before.
    BackendAnswer call(Backend& service, const std::function<void(Backend::Callback)>& send) {
        std::optional<BackendAnswer> answer;
        send([&](const BackendAnswer& a) { answer = a; });
        EXPECT_FALSE(answer) << "answered inside the call";
        service.poll();
        EXPECT_TRUE(answer) << "no answer after poll";
        return answer.value_or(BackendAnswer{});
    }
    std::string login(Backend& service, const std::string& deviceId) {
        auto answer = call(service, [&](auto cb) { service.loginWithDeviceId(TITLE, deviceId, true, cb); });
        EXPECT_TRUE(answer.ok) << answer.error.message;
        return answer.result.value("accountId", "");
    }
    BackendAnswer script(Backend& service, const std::string& name, const json& params) {
        return call(service, [&](auto cb) { service.runScript(name, params, cb); });
    }

    ScratchFolder folder;
    TestClock clock{1'700'000'000'000};
    Log log{"", false};
    std::string dbPath = folder.file("backend.sqlite");
    EmbeddedBackend backend{dbPath, clock, log};
};

}  // namespace

TEST_F(EmbeddedBackendTest, deviceLoginCreatesOneAccountPerDeviceAndKeepsIt) {
    auto first = call(backend, [&](auto cb) { backend.loginWithDeviceId(TITLE, "dev-a", true, cb); });
    ASSERT_TRUE(first.ok);
    EXPECT_TRUE(first.result["newlyCreated"].get<bool>());
    std::string account = first.result["accountId"];
    EXPECT_EQ(account.size(), 16u);

    auto again = call(backend, [&](auto cb) { backend.loginWithDeviceId(TITLE, "dev-a", true, cb); });
    EXPECT_EQ(again.result["accountId"], account);
    EXPECT_FALSE(again.result["newlyCreated"].get<bool>());
    EXPECT_NE(login(backend, "dev-b"), account);

    EmbeddedBackend restarted(dbPath, clock, log);
    EXPECT_EQ(login(restarted, "dev-a"), account) << "the account outlives the process";

    auto custom = call(backend, [&](auto cb) { backend.loginWithCustomId(TITLE, "dev-a", false, cb); });
    EXPECT_FALSE(custom.ok) << "a custom id is not a device id, and no account is made without create";
    EXPECT_EQ(custom.error.code, Backend::ERROR_NOT_FOUND);
}

TEST_F(EmbeddedBackendTest, requestsBeforeALoginAnswerSessionExpired) {
    auto answer = call(backend, [&](auto cb) { backend.getInventory(cb); });
    EXPECT_FALSE(answer.ok);
    EXPECT_EQ(answer.error.code, Backend::ERROR_SESSION_EXPIRED);
}

TEST_F(EmbeddedBackendTest, playerDataRoundTripsPerAccount) {
    login(backend, "dev-a");
    json record = {
        {"Warrior", "{\"id\":\"warrior\",\"a1\":1}"}, {"globalstats", "x\u00b7y"}, {"quickSlots", "[]"}};
    ASSERT_TRUE(call(backend, [&](auto cb) { backend.updatePlayerData(record, cb); }).ok);
    auto some = call(backend, [&](auto cb) {
        backend.getPlayerData({"Warrior", "globalstats", "Healer"}, cb);
    });
    EXPECT_EQ(some.result["data"],
              (json{{"Warrior", record["Warrior"]}, {"globalstats", record["globalstats"]}}));

    ASSERT_TRUE(call(backend, [&](auto cb) { backend.updatePlayerData({{"quickSlots", nullptr}}, cb); }).ok);
    auto all = call(backend, [&](auto cb) { backend.getPlayerData({}, cb); });
    EXPECT_EQ(all.result["data"].size(), 2u);

    login(backend, "dev-b");
    auto other = call(backend, [&](auto cb) { backend.getPlayerData({}, cb); });
    EXPECT_TRUE(other.result["data"].empty());

    auto bad = call(backend, [&](auto cb) { backend.updatePlayerData({{"Warrior", 3}}, cb); });
    EXPECT_EQ(bad.error.code, Backend::ERROR_INVALID_REQUEST);
}

TEST_F(EmbeddedBackendTest, gemsAreGrantedAndSpentOnlyThroughTheScriptsAndNeverBelowZero) {
    login(backend, "dev-a");
    auto balance = [&] {
        return call(backend, [&](auto cb) { backend.getInventory(cb); })
            .result["currencies"]["GM"]
            .get<int64_t>();
    };
    EXPECT_EQ(balance(), 0);
    EXPECT_EQ(script(backend, "grantGems", {{"amount", 100}}).result, (json{{"amount", 100}}));
    EXPECT_EQ(script(backend, "grantGems", {{"amount", 9000}}).result["amount"], 9100);
    EXPECT_EQ(script(backend, "spendGems", {{"amount", 4000}}).result["amount"], 5100);

    auto refused = script(backend, "spendGems", {{"amount", 5101}});
    EXPECT_FALSE(refused.ok);
    EXPECT_EQ(refused.error.code, Backend::ERROR_INSUFFICIENT_FUNDS);
    EXPECT_EQ(balance(), 5100);
    EXPECT_EQ(script(backend, "spendGems", {{"amount", 5100}}).result["amount"], 0);

    struct Case {
        const char* name;
        json params;
    } invalid[] = {{"grantGems", {{"amount", -5}}},     {"grantGems", {{"amount", 2.5}}},
                   {"grantGems", {{"amount", "100"}}},  {"grantGems", json::object()},
                   {"grantGems", {{"amount", 1e12}}},   {"spendGems", {{"amount", -1}}},
                   {"spendGems", {{"amount", nullptr}}}};
    for (const auto& c : invalid) {
        SCOPED_TRACE(c.params.dump());
        EXPECT_EQ(script(backend, c.name, c.params).error.code, Backend::ERROR_INVALID_REQUEST);
    }
    EXPECT_EQ(balance(), 0);
    EXPECT_EQ(script(backend, "noSuchScript", {}).error.code, Backend::ERROR_NOT_FOUND);
}

TEST_F(EmbeddedBackendTest, serverTimeComesFromTheClock) {
    login(backend, "dev-a");
    clock.set(1'234'567);
    EXPECT_EQ(call(backend, [&](auto cb) { backend.getServerTime(cb); }).result, (json{{"time", 1'234'567}}));
}

TEST_F(EmbeddedBackendTest, leaderboardsOrderByValueAndPlaceThePlayer) {
    std::vector<std::string> ids;
    for (int i = 0; i < 5; ++i) {
        ids.push_back(login(backend, "dev-" + std::to_string(i)));
        clock.advance(1);
        if (i < 4)
            call(backend, [&](auto cb) { backend.updateStatistic("Arena wave", 10 * (i % 3) + 5, cb); });
    }
    // values: dev-0 5, dev-1 15, dev-2 25, dev-3 5 (later), dev-4 none
    auto top = call(backend, [&](auto cb) { backend.getLeaderboard("Arena wave", 0, 5, cb); });
    ASSERT_TRUE(top.ok);
    EXPECT_EQ(top.result["version"], 0);
    std::vector<std::string> order;
    for (const auto& e : top.result["entries"]) order.push_back(e["accountId"]);
    EXPECT_EQ(order, (std::vector<std::string>{ids[2], ids[1], ids[0], ids[3]}));
    EXPECT_EQ(top.result["entries"][0]["value"], 25);
    EXPECT_EQ(top.result["entries"][3]["position"], 3);

    auto positions = [&](const json& result) {
        std::vector<int64_t> list;
        for (const auto& e : result["entries"]) list.push_back(e["position"]);
        return list;
    };
    auto around = call(backend, [&](auto cb) { backend.getLeaderboardAroundPlayer("Arena wave", 3, cb); });
    EXPECT_EQ(positions(around.result), (std::vector<int64_t>{3, 4}))
        << "a player without a value stands last";
    EXPECT_EQ(around.result["entries"][1]["value"], 0);

    login(backend, "dev-2");
    around = call(backend, [&](auto cb) { backend.getLeaderboardAroundPlayer("Arena wave", 3, cb); });
    EXPECT_EQ(positions(around.result), (std::vector<int64_t>{0, 1, 2}));
    EXPECT_EQ(around.result["entries"][0]["accountId"], ids[2]);

    login(backend, "dev-0");
    around = call(backend, [&](auto cb) { backend.getLeaderboardAroundPlayer("Arena wave", 3, cb); });
    EXPECT_EQ(positions(around.result), (std::vector<int64_t>{1, 2, 3}));
    EXPECT_EQ(around.result["entries"][1]["accountId"], ids[0]);
}

TEST_F(EmbeddedBackendTest, charactersAreGrantedOnceAndOnlyTheirOwnerWritesThem) {
    std::string owner = login(backend, "dev-a");
    auto granted = script(backend, "grantCharacters", json::object());
    ASSERT_TRUE(granted.ok);
    EXPECT_EQ(granted.result.size(), 6u);
    EXPECT_EQ(script(backend, "grantCharacters", json::object()).result, granted.result);
    std::string warrior = granted.result["Warrior"];
    json data = {{"data1", "{\"id\":"},
                 {"data2", "\"warrior\""},
                 {"data3", "}"},
                 {"ascension", "3"},
                 {"active", "true"}};
    ASSERT_TRUE(call(backend, [&](auto cb) { backend.updateCharacterData(warrior, data, cb); }).ok);

    login(backend, "dev-b");
    auto list = call(backend, [&](auto cb) { backend.listCharacters(owner, cb); });
    EXPECT_EQ(list.result["characters"].size(), 6u);
    auto read = call(backend, [&](auto cb) {
        backend.getCharacterData(owner, warrior, {"data1", "active", "data"}, cb);
    });
    EXPECT_EQ(read.result["data"], (json{{"data1", "{\"id\":"}, {"active", "true"}}));
    auto stolen = call(backend, [&](auto cb) {
        backend.updateCharacterData(warrior, {{"active", "false"}}, cb);
    });
    EXPECT_EQ(stolen.error.code, Backend::ERROR_NOT_ALLOWED);
}

TEST_F(EmbeddedBackendTest, sharedGroupMembersAreKeptUnderFiftyMemberKeys) {
    std::string first = login(backend, "dev-0");
    ASSERT_TRUE(script(backend, "addToSharedGroup", {{"groupId", "3"}}).ok);
    ASSERT_TRUE(script(backend, "addToSharedGroup", {{"groupId", "3"}}).ok);
    auto data = call(backend, [&](auto cb) { backend.getSharedGroupData("3", {}, cb); }).result["data"];
    EXPECT_EQ(data, (json{{"member0", first}}));
    for (int i = 1; i <= 50; ++i) {
        clock.advance(1);
        login(backend, "dev-" + std::to_string(i));
        script(backend, "addToSharedGroup", {{"groupId", "3"}});
    }
    data = call(backend, [&](auto cb) { backend.getSharedGroupData("3", {}, cb); }).result["data"];
    EXPECT_EQ(data.size(), 50u);
    EXPECT_NE(data["member0"], first) << "the fifty-first member takes the oldest key";

    ASSERT_TRUE(script(backend, "removeFromSharedGroup", {{"groupId", "3"}}).ok);
    data = call(backend, [&](auto cb) { backend.getSharedGroupData("3", {}, cb); }).result["data"];
    EXPECT_EQ(data.size(), 49u);
    EXPECT_EQ(call(backend, [&](auto cb) { backend.getSharedGroupData("r9", {}, cb); }).error.code,
              Backend::ERROR_NOT_FOUND);
    EXPECT_EQ(script(backend, "addToSharedGroup", {{"groupId", 3}}).error.code,
              Backend::ERROR_INVALID_REQUEST);
}

TEST_F(EmbeddedBackendTest, hostileTextIsStoredAsDataNeverRunAsSql) {
    std::string nasty = "x'); DROP TABLE accounts; --";
    std::string account = login(backend, nasty);
    ASSERT_TRUE(call(backend, [&](auto cb) { backend.updatePlayerData({{nasty, nasty}}, cb); }).ok);
    EXPECT_EQ(call(backend, [&](auto cb) { backend.getPlayerData({nasty}, cb); }).result["data"][nasty],
              nasty);
    EXPECT_EQ(login(backend, nasty), account);
}

TEST_F(EmbeddedBackendTest, unopenableStoreAnswersServiceUnavailable) {
    std::filesystem::create_directory(folder.file("dir.sqlite"));
    EmbeddedBackend broken(folder.file("dir.sqlite"), clock, log);
    auto answer = call(broken, [&](auto cb) { broken.loginWithDeviceId(TITLE, "dev-a", true, cb); });
    EXPECT_EQ(answer.error.code, Backend::ERROR_SERVICE_UNAVAILABLE);
}

TEST_F(EmbeddedBackendTest, scriptedBackendFailsOnDemandHoldsAnswersAndExpiresSessions) {
    ScriptedBackend scripted(clock, log);
    scripted.failNext("loginWithDeviceId", 1001, "down");
    auto failed = call(scripted, [&](auto cb) { scripted.loginWithDeviceId(TITLE, "dev-a", true, cb); });
    EXPECT_EQ(failed.error.code, 1001);
    EXPECT_EQ(failed.error.message, "down");
    login(scripted, "dev-a");

    scripted.failNext("*", Backend::ERROR_SESSION_EXPIRED);
    EXPECT_EQ(script(scripted, "grantGems", {{"amount", 5}}).error.code, 1074);
    EXPECT_TRUE(script(scripted, "grantGems", {{"amount", 5}}).ok) << "a failure is used once";

    scripted.expireSession();
    EXPECT_EQ(call(scripted, [&](auto cb) { scripted.getServerTime(cb); }).error.code, 1074);

    scripted.holdAnswers(true);
    bool answered = false;
    scripted.loginWithDeviceId(TITLE, "dev-a", true, [&](const BackendAnswer&) { answered = true; });
    scripted.poll();
    EXPECT_FALSE(answered);
    EXPECT_EQ(scripted.waitingAnswers(), 1u);
    scripted.holdAnswers(false);
    scripted.poll();
    EXPECT_TRUE(answered);
    EXPECT_EQ(scripted.requests.front(), "loginWithDeviceId");
}
