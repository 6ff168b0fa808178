// What the server adds for many players: secrets and sessions, calls at once from many
// players, rate limits, bad bodies, and a database that restarts.
#include <gtest/gtest.h>
#include <httplib.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>
#include <thread>

#include "PostgresDatabase.h"
#include "TestServers.h"
#include "platform/backend/HttpBackend.h"
#include "platform/backend/StoreQuery.h"
#include "support/ScratchFolder.h"

using nlohmann::json;

namespace {

const char* TITLE = "4A1F";

// The tests reach the server in two ways: post() sends raw HTTP and shows the status and body,
// while HttpBackend shows what the game gets. SetUp() only empties the database; each test calls
// start() itself, because some need their own limits.
class ServerRules : public testing::Test {
protected:
    void SetUp() override {
        servers = TestServers::get();
        if (!servers) GTEST_SKIP() << "PostgreSQL cannot run here: " << TestServers::whyNot();
        servers->clear();
    }
    void TearDown() override {
        // TearDown() also runs after a skip, when servers is still null.
        if (servers) servers->stopServers();
    }
    // A fatal check in a helper ends the helper and marks the test as failed, but does not itself
    // leave the test's body.
    void start(const ServerSettings& settings = ServerSettings()) {
        url = servers->startInProcess(clock, settings);
        ASSERT_FALSE(url.empty());
    }
    // One raw call: the HTTP status and the body's record.
    std::pair<int, json> post(const std::string& call, const std::string& body,
                              const std::string& token = "") {
        // A client of its own for each call lets several threads post at the same time without
        // sharing one.
        httplib::Client client(url);
        httplib::Headers headers;
        if (!token.empty()) headers.emplace("Authorization", "Bearer " + token);
        auto answer = client.Post(("/v1/" + call).c_str(), headers, body, "application/json");
        // No HTTP answer at all is told as status 0, which no real answer carries.
        if (!answer) return {0, json()};
        // The last argument turns exceptions off: a body that is not JSON becomes a discarded
        // value instead of throwing.
        return {answer->status, json::parse(answer->body, nullptr, false)};
    }
    // The secret is one digit repeated 64 times, so a test picks a matching or a different secret
    // by one character.
    json loginBody(const std::string& device, char secretDigit) {
        return {{"titleId", TITLE},
                {"deviceId", device},
                {"createAccount", true},
                {"secret", std::string(64, secretDigit)}};
    }
    // Logs in raw; the session token.
    std::string token(const std::string& device, char secretDigit = 'a') {
        auto [status, body] = post("loginWithDeviceId", loginBody(device, secretDigit).dump());
        EXPECT_EQ(status, 200) << body.dump();
        return body["result"].value("sessionToken", "");
    }
    // Gives back the whole body and drops the status, so the caller picks "result" or "error" from
    // it.
    json script(const std::string& token, const std::string& name, const json& params) {
        return post("runScript", json{{"name", name}, {"params", params}}.dump(), token).second;
    }
    static BackendAnswer call(Backend& service, const std::function<void(Backend::Callback)>& send) {
        return TestServers::await(service, send);
    }

    TestServers* servers = nullptr;
    // The server is started with this same clock, so advance() moves the server's time too.
    TestClock clock{1'700'000'000'000};
    Log log{"", false};
    ScratchFolder folder;
    std::string url;
};

}  // namespace

TEST_F(ServerRules, aKnownDeviceNeedsItsSecretAndTheSecretIsNeverKept) {
    start();
    auto [made, first] = post("loginWithDeviceId", loginBody("dev-a", 'a').dump());
    ASSERT_EQ(made, 200);
    auto [refused, other] = post("loginWithDeviceId", loginBody("dev-a", 'b').dump());
    EXPECT_EQ(refused, 403);
    EXPECT_EQ(other["error"]["code"], Backend::ERROR_NOT_ALLOWED);
    // The device is already known by now, and leaving the secret out is a bad request, 400, apart
    // from the 403 for a wrong one.
    json bare = loginBody("dev-a", 'a');
    bare.erase("secret");
    auto [missing, why] = post("loginWithDeviceId", bare.dump());
    EXPECT_EQ(missing, 400);
    EXPECT_EQ(why["error"]["message"].get<std::string>().rfind("secret:", 0), 0u);
    auto [again, same] = post("loginWithDeviceId", loginBody("dev-a", 'a').dump());
    EXPECT_EQ(same["result"]["accountId"], first["result"]["accountId"]);
    EXPECT_NE(same["result"]["sessionToken"], first["result"]["sessionToken"]) << "a random token each login";

    PostgresDatabase db(servers->database());
    // ?1 stands twice but is bound once. COUNT(*) gives a row even when nothing matches, so one
    // step() is enough.
    StoreQuery kept(db, "SELECT COUNT(*) FROM login_secrets WHERE digest = ?1 OR salt = ?1 OR login_id = ?2");
    kept.bind(1, std::string(64, 'a')).bind(2, std::string("dev-a")).step();
    EXPECT_EQ(kept.integer(0), 0) << "neither the secret nor the device id is stored in the clear";
}

TEST_F(ServerRules, anExpiredSessionAnswers1074UntilTheGameLogsInAgain) {
    start();
    HttpBackend game(url, folder.path, log);
    ASSERT_TRUE(call(game, [&](auto cb) { game.loginWithDeviceId(TITLE, "dev-a", true, cb); }).ok);
    ASSERT_TRUE(call(game, [&](auto cb) { game.getInventory(cb); }).ok);
    // This is 86,400,001 ms, one more than 24 hours. The second login goes through the same client
    // object, which must then use the new session in place of the old.
    clock.advance(24 * 3'600'000LL + 1);
    EXPECT_EQ(call(game, [&](auto cb) { game.getInventory(cb); }).error.code, Backend::ERROR_SESSION_EXPIRED);
    ASSERT_TRUE(call(game, [&](auto cb) { game.loginWithDeviceId(TITLE, "dev-a", true, cb); }).ok);
    EXPECT_TRUE(call(game, [&](auto cb) { game.getInventory(cb); }).ok);
}

TEST_F(ServerRules, callsAtOnceFromManyPlayersAreEachAppliedWhole) {
    ServerSettings settings;
    // The payer and twenty joiners make 21 logins from one address within the same minute of the
    // test's clock, so the limit is raised to keep it out of the way.
    settings.loginsPerMinute = 100;
    start(settings);
    std::string payer = token("payer");
    ASSERT_EQ(script(payer, "grantGems", {{"amount", 100}, {"reason", "gemPickup"}})["result"]["amount"],
              100);
    std::vector<std::thread> spends;
    // Eight spends of 10 share one key: applied once they leave 90, applied each time they would
    // leave 20.
    for (int i = 0; i < 8; ++i)
        spends.emplace_back([&] { script(payer, "spendGems", {{"amount", 10}, {"key", "one-box"}}); });
    for (auto& t : spends) t.join();
    EXPECT_EQ(post("getInventory", "{}", payer).second["result"]["currencies"]["GM"], 90)
        << "a doubled spend is applied once";

    // Twenty players publish at level 5 and join its group at the same moment.
    std::vector<std::string> tokens;
    for (int i = 0; i < 20; ++i) {
        tokens.push_back(token("joiner-" + std::to_string(i)));
        json heroes = script(tokens.back(), "grantCharacters", json::object())["result"];
        // One character with ascension 5 is enough for the account to count as published at level
        // 5.
        post("updateCharacterData",
             json{{"characterId", heroes["Warrior"]}, {"data", {{"ascension", "5"}}}}.dump(), tokens.back());
    }
    std::vector<std::thread> joins;
    // The token is captured by copy, since the loop's own t ends with each turn while the thread
    // may still be starting. The server has 16 threads and 4 database connections, fewer than the
    // twenty joins.
    for (const auto& t : tokens)
        joins.emplace_back([&, t] { script(t, "addToSharedGroup", {{"groupId", "5"}}); });
    for (auto& t : joins) t.join();
    auto group =
        post("getSharedGroupData", json{{"groupId", "5"}}.dump(), tokens[0]).second["result"]["data"];
    EXPECT_EQ(group.size(), 20u) << "every join is kept, none overwrites another";
}

TEST_F(ServerRules, aStaleCloudWriteIsRefusedNotMerged) {
    start();
    // The same folder and device id make both clients one player with one account, as if playing
    // on two machines.
    HttpBackend phone(url, folder.path, log);
    HttpBackend tablet(url, folder.path, log);
    // The casts give both elements one type, without which the braced list could not be deduced.
    for (Backend* game : {static_cast<Backend*>(&phone), static_cast<Backend*>(&tablet)}) {
        ASSERT_TRUE(call(*game, [&](auto cb) { game->loginWithDeviceId(TITLE, "dev-a", true, cb); }).ok);
        // Each client has to read first: a later write is judged against the state its own client
        // last saw.
        ASSERT_TRUE(call(*game, [&](auto cb) { game->getPlayerData({}, cb); }).ok);
    }
    ASSERT_TRUE(call(tablet, [&](auto cb) { tablet.updatePlayerData({{"Warrior", "newer"}}, cb); }).ok);
    // The tablet wrote after the phone's last read, so the phone's write is out of date. The read
    // that follows brings the phone up to date, and its next write is taken.
    auto stale = call(phone, [&](auto cb) { phone.updatePlayerData({{"Warrior", "older"}}, cb); });
    EXPECT_EQ(stale.error.code, Backend::ERROR_NOT_ALLOWED);
    auto read = call(phone, [&](auto cb) { phone.getPlayerData({}, cb); });
    EXPECT_EQ(read.result["data"]["Warrior"], "newer");
    EXPECT_TRUE(call(phone,
                     [&](auto cb) {
                         phone.updatePlayerData({{"Warrior", "merged by the game"}}, cb);
                     })
                    .ok)
        << "a write after a read goes through";
}

TEST_F(ServerRules, pastTheLimitsCallsAnswer1006) {
    ServerSettings settings;
    settings.loginsPerMinute = 3;
    start(settings);
    std::string player = token("dev-a");
    int refused = 0;
    // Of 70 calls 60 fit in the burst, so about 10 are refused, or fewer if the allowance refills
    // in the meantime.
    for (int i = 0; i < 70; ++i) {
        auto [status, body] = post("getInventory", "{}", player);
        if (status == 429) {
            EXPECT_EQ(body["error"]["code"], Backend::ERROR_TOO_MANY_REQUESTS);
            ++refused;
        }
    }
    EXPECT_GT(refused, 0) << "a burst of 60, then 20 a second";
    EXPECT_LT(refused, 20);
    // dev-a has used one of the three logins and these two use the rest, so dev-d is the fourth.
    // The calls made in between do not count as logins.
    token("dev-b");
    token("dev-c");
    auto [status, body] = post("loginWithDeviceId", loginBody("dev-d", 'a').dump());
    EXPECT_EQ(status, 429) << "logins from one address are limited on their own";
}

TEST_F(ServerRules, badBodiesAreRefusedNamingTheProblemAndChangeNothing) {
    start();
    std::string player = token("dev-a");
    // The rows cover text that is not JSON, JSON that is not an object, an unknown call, fields of
    // the wrong type, and a body over 1 MiB, since 1 << 20 is 1,048,576 characters before the
    // wrapping.
    struct Case {
        const char* call;
        std::string body;
        int status;
        const char* starts;
    } cases[] = {
        {"getInventory", "{not json", 400, "body:"},
        {"getInventory", "[1,2]", 400, "request:"},
        {"noSuchCall", "{}", 404, "no call"},
        {"updatePlayerData", R"({"data":{"Warrior":5}})", 400, "data"},
        {"getLeaderboard", R"({"statistic":"Arena wave","startPosition":"0","maxCount":5})", 400,
         "startPosition:"},
        {"listCharacters", R"({"accountId":7})", 400, "accountId:"},
        {"updatePlayerData", R"({"data":{"Warrior":")" + std::string(1 << 20, 'x') + "\"}}", 400, "body:"},
    };
    for (const auto& c : cases) {
        auto [status, body] = post(c.call, c.body, player);
        // Only 60 characters are printed, or a failure of the last row would print a megabyte.
        EXPECT_EQ(status, c.status) << c.call << " " << c.body.substr(0, 60);
        EXPECT_EQ(body["ok"], false);
        EXPECT_EQ(body["error"]["message"].get<std::string>().rfind(c.starts, 0), 0u) << body.dump();
    }
    // Neither of the two refused updates has stored a value.
    EXPECT_EQ(post("getPlayerData", "{}", player).second["result"]["data"], json::object());
    // A token that no login gave out answers 401, apart from the 400 of a bad body. The health
    // call below needs no token at all.
    EXPECT_EQ(post("getInventory", "{}", "forged-token").first, 401);
    httplib::Client client(url);
    EXPECT_EQ(client.Get("/health")->status, 200);
}

TEST_F(ServerRules, aRestartedDatabaseIsReachedAgain) {
    start();
    std::string player = token("dev-a");
    // The cluster is shared with the other tests of this program, so it has to be running again
    // when this one ends.
    servers->cluster().stop();
    // The server itself stays up and reports the missing database as 503.
    EXPECT_EQ(post("getInventory", "{}", player).first, 503);
    std::string error;
    ASSERT_TRUE(servers->cluster().start(error)) << error;
    int answered = 0;
    // The first calls may still meet a connection lost in the restart, so up to ten are allowed.
    // They use the old token, so the session must outlast the restart as well.
    for (int i = 0; i < 10 && answered != 200; ++i) answered = post("getInventory", "{}", player).first;
    EXPECT_EQ(answered, 200) << "the lost connections are made anew";
}
