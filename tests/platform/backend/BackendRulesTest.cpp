// The embedded back end's timing, faults and rules: answer latency, scripted faults, the
// offline service, statistic resets, the reasons a grant of gems needs, and the limits of
// each request, which refuse a request whole.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include "platform/Sha256.h"
#include "platform/backend/BackendChecks.h"
#include "platform/backend/ScriptedBackend.h"
#include "platform/clock/TestClock.h"
#include "platform/runtime/Log.h"
#include "support/ScratchFolder.h"

using nlohmann::json;

namespace {

const char* TITLE = "4A1F";

// Gives each test a fresh store, clock and back end in a scratch folder. Members are initialised
// in the order they are declared, so the folder must come before the path made from it, and the
// clock, log and path before the back end that takes them.
class BackendRulesTest : public testing::Test {
protected:
    ScratchFolder folder;
    // Time moves only when a test advances it, so the limits per hour or per minute can be tested
    // to the millisecond.
    TestClock clock{1'700'000'000'000};
    Log log{"", false};
    std::string dbPath = folder.file("backend.sqlite");
    ScriptedBackend backend{clock, log, dbPath};

    // Sends a request and polls until it is answered (at most `polls` times).
    BackendAnswer call(const std::function<void(Backend::Callback)>& send, int polls = 1) {
        // The callback writes to this local, so the answer has to come within `polls`. One poll is
        // enough at latency 0; a latency of n needs n + 1.
        std::optional<BackendAnswer> answer;
        send([&](const BackendAnswer& a) { answer = a; });
        for (int i = 0; i < polls && !answer; ++i) backend.poll();
        // EXPECT rather than ASSERT, because ASSERT returns without a value and this function has
        // to return an answer.
        EXPECT_TRUE(answer) << "no answer after " << polls << " polls";
        return answer.value_or(BackendAnswer{});
    }
    // The same device name leads back to the same account, so a test can log in again and carry on
    // with it.
    std::string login(const std::string& device = "dev-a") {
        auto answer = call([&](auto cb) { backend.loginWithDeviceId(TITLE, device, true, cb); });
        return answer.result.value("accountId", "");
    }
    BackendAnswer grant(int amount, const std::string& reason) {
        return call([&](auto cb) {
            backend.runScript("grantGems", {{"amount", amount}, {"reason", reason}}, cb);
        });
    }
    // Asks the back end for the balance, so it fails along with getInventory while a fault is set
    // on that call.
    int64_t gems() {
        return call([&](auto cb) { backend.getInventory(cb); }).result["currencies"]["GM"].get<int64_t>();
    }
    // Every row of every table, to tell a refused request from one that changed something.
    std::string contents() {
        sqlite3* db = nullptr;
        // A second, read-only connection sees what has been committed to the file, not what the
        // back end may hold in memory.
        sqlite3_open_v2(dbPath.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
        std::string all;
        sqlite3_exec(
            db, "SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name",
            [](void* out, int, char** values, char**) {
                // Joins the names into one text such as "accounts;logins;", which the loop below
                // cuts apart at each semicolon.
                static_cast<std::string*>(out)->append(std::string(values[0]) + ";");
                return 0;
            },
            &all, nullptr);
        std::string rows;
        std::size_t from = 0;
        // Each name ends with a semicolon, so the last table is read as well and an empty list
        // runs no query.
        for (std::size_t at; (at = all.find(';', from)) != std::string::npos; from = at + 1) {
            std::string sql = "SELECT * FROM " + all.substr(from, at - from);
            sqlite3_exec(
                db, sql.c_str(),
                [](void* out, int n, char** values, char**) {
                    // SQLite hands over NULL as a null pointer. The "~" keeps it apart from an
                    // empty text, so a change between the two shows up.
                    for (int i = 0; i < n; ++i)
                        static_cast<std::string*>(out)->append(values[i] ? values[i] : "~");
                    static_cast<std::string*>(out)->append("\n");
                    return 0;
                },
                &rows, nullptr);
        }
        sqlite3_close(db);
        return rows;
    }
};

}  // namespace

TEST_F(BackendRulesTest, answersWaitTheirLatencyInPollsAndMayArriveOutOfOrder) {
    login();
    for (int latency : {0, 1, 3, 200}) {
        SCOPED_TRACE(latency);
        backend.setLatency(latency);
        bool answered = false;
        backend.getServerTime([&](const BackendAnswer&) { answered = true; });
        // A latency of n leaves the request unanswered after n polls and answers it on poll n + 1;
        // at 0 this loop does nothing and the first poll answers.
        for (int i = 0; i < latency; ++i) backend.poll();
        EXPECT_FALSE(answered);
        backend.poll();
        EXPECT_TRUE(answered);
    }
    backend.setLatency(0);
    // A latency set for one call wins over the general one, so getPlayerData alone still answers
    // at 0.
    backend.setLatencyFor("getInventory", 2);
    backend.setLatencyFor("getServerTime", EmbeddedBackend::NEVER);
    std::vector<std::string> order;
    backend.getInventory([&](const BackendAnswer&) { order.push_back("inventory"); });
    backend.getPlayerData({"Warrior"}, [&](const BackendAnswer&) { order.push_back("data"); });
    backend.getServerTime([&](const BackendAnswer&) { order.push_back("time"); });
    for (int i = 0; i < 10; ++i) backend.poll();
    // Data was asked for second but comes on the first poll, inventory on the third, and the time
    // never.
    EXPECT_EQ(order, (std::vector<std::string>{"data", "inventory"}));
    // A request that will never be answered does not count as waiting.
    EXPECT_EQ(backend.waitingAnswers(), 0u);
}

TEST_F(BackendRulesTest, faultsAnswerInsteadOfTheWorkOnceNTimesOrAlways) {
    std::string me = login();
    backend.setGems(me, 1000);
    // Faults are kept by name, and a script's own name works as well as that of a back end call.
    // The 2 is how many requests fail before the work is done again.
    backend.fail("spendGems", Backend::ERROR_SESSION_EXPIRED, 2);
    backend.fail("grantGems", Backend::ERROR_SERVICE_UNAVAILABLE, ScriptedBackend::ALWAYS);
    for (int i = 0; i < 2; ++i) {
        auto spent = call([&](auto cb) { backend.runScript("spendGems", {{"amount", 10}}, cb); });
        EXPECT_EQ(spent.error.code, Backend::ERROR_SESSION_EXPIRED);
    }
    EXPECT_EQ(gems(), 1000) << "a fault does none of the work";
    // Both faults are used up, so this third try spends: 1000 - 10 leaves 990, and the answer
    // carries the new balance.
    EXPECT_EQ(call([&](auto cb) {
                  backend.runScript("spendGems", {{"amount", 10}}, cb);
              }).result["amount"],
              990);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(grant(100, "gemPickup").error.code, Backend::ERROR_SERVICE_UNAVAILABLE);
    EXPECT_EQ(gems(), 990);
    // Fails a single request; the second getInventory below must succeed.
    backend.failNext("getInventory", 1001);
    EXPECT_EQ(call([&](auto cb) { backend.getInventory(cb); }).error.code, 1001);
    EXPECT_TRUE(call([&](auto cb) { backend.getInventory(cb); }).ok);

    // The lasting fault on grantGems gives the same error code as being offline, so it has to go
    // first or the grant below would prove nothing.
    backend.clearFaults();
    backend.setOffline(true);
    std::string before = contents();
    // A login for a new device, a data write and a grant would each change the store if they got
    // through.
    for (auto send : std::vector<std::function<void(Backend::Callback)>>{
             [&](auto cb) { backend.loginWithDeviceId(TITLE, "dev-b", true, cb); },
             [&](auto cb) {
                 backend.updatePlayerData({{"Warrior", "w"}}, cb);
             },
             [&](auto cb) {
                 backend.runScript("grantGems", {{"amount", 100}, {"reason", "gemPickup"}}, cb);
             }}) {
        EXPECT_EQ(call(send).error.code, Backend::ERROR_SERVICE_UNAVAILABLE);
    }
    EXPECT_EQ(contents(), before);
}

TEST_F(BackendRulesTest, anUnknownGroupReadsEmptyAndAResetRaisesTheStatisticVersion) {
    login();
    // No group was created, yet the read succeeds with an empty object instead of an error.
    auto group = call([&](auto cb) { backend.getSharedGroupData("r12", {}, cb); });
    ASSERT_TRUE(group.ok) << group.error.message;
    EXPECT_EQ(group.result["data"], json::object());

    ASSERT_TRUE(call([&](auto cb) { backend.updateStatistic("Arena wave", 40, cb); }).ok);
    // Asks again on each use, so the checks before and after a reset see the current board.
    auto board = [&] {
        return call([&](auto cb) { backend.getLeaderboard("Arena wave", 0, 5, cb); }).result;
    };
    EXPECT_EQ(board()["version"], 0);
    EXPECT_EQ(board()["entries"].size(), 1u);
    ASSERT_TRUE(backend.resetStatistic("Arena wave"));
    EXPECT_EQ(board()["version"], 1);
    EXPECT_TRUE(board()["entries"].empty());
    // The board is already empty here, and the reset still raises the version, from 1 to 2.
    ASSERT_TRUE(backend.resetStatistic("Arena wave"));
    auto around = call([&](auto cb) { backend.getLeaderboardAroundPlayer("Arena wave", 3, cb); }).result;
    // Both ways of reading a leaderboard must report the same version count.
    EXPECT_EQ(around["version"], 2);
}

TEST_F(BackendRulesTest, gemsAreGrantedOnlyForAKnownReasonWithinItsLimit) {
    login();
    EXPECT_EQ(grant(9000, "firstAscension").result["amount"], 9000);
    EXPECT_EQ(grant(9000, "firstAscension").error.code, Backend::ERROR_NOT_ALLOWED) << "once an account";
    // Uses up the hour's allowance of 30 pickups, all at the same clock time.
    for (int i = 0; i < 30; ++i) ASSERT_TRUE(grant(100, "gemPickup").ok) << i;
    EXPECT_EQ(grant(100, "gemPickup").error.code, Backend::ERROR_NOT_ALLOWED) << "30 an hour";
    // One millisecond more than an hour, which puts the 30 pickups outside the limit.
    clock.advance(3'600'001);
    EXPECT_TRUE(grant(100, "gemPickup").ok) << "a new hour";
    EXPECT_TRUE(grant(500, "crossPromotion").ok);
    // Stops 10 ms short of four hours after the first crossPromotion grant; the further 20 ms
    // below end 10 ms past it.
    clock.advance(4 * 3'600'000 - 10);
    EXPECT_EQ(grant(500, "crossPromotion").error.code, Backend::ERROR_NOT_ALLOWED);
    clock.advance(20);
    EXPECT_TRUE(grant(500, "crossPromotion").ok);
    EXPECT_TRUE(grant(600, "offerwall").ok);
    // 600 + 500 would be 1100, over the limit of 1000. The refused grant must not count, or the
    // 400 that follows could not fill the remainder exactly.
    EXPECT_EQ(grant(500, "offerwall").error.code, Backend::ERROR_NOT_ALLOWED) << "1000 in two minutes";
    EXPECT_TRUE(grant(400, "offerwall").ok);
    // One millisecond past two minutes, so a full 1000 may be granted again.
    clock.advance(120'001);
    EXPECT_TRUE(grant(1000, "offerwall").ok);
    int64_t balance = gems();
    // 9000 once, 31 pickups of 100, two crossPromotion grants of 500, and 600 + 400 + 1000 from
    // the offerwall make 15100. A refused grant that still paid out would show here.
    EXPECT_EQ(balance, 9000 + 31 * 100 + 1000 + 2000);

    std::string before = contents();
    struct Case {
        const char* what;
        json params;
        int code;
    } cases[] = {
        {"no reason", {{"amount", 100}}, Backend::ERROR_NOT_ALLOWED},
        {"unknown reason", {{"amount", 100}, {"reason", "cheat"}}, Backend::ERROR_NOT_ALLOWED},
        {"reason not a text", {{"amount", 100}, {"reason", 3}}, Backend::ERROR_NOT_ALLOWED},
        {"more than a pickup", {{"amount", 101}, {"reason", "gemPickup"}}, Backend::ERROR_INVALID_REQUEST},
        {"more than the offerwall gives",
         {{"amount", 1001}, {"reason", "offerwall"}},
         Backend::ERROR_INVALID_REQUEST}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto answer = call([&](auto cb) { backend.runScript("grantGems", c.params, cb); });
        EXPECT_EQ(answer.error.code, c.code);
    }
    EXPECT_EQ(contents(), before);
}

TEST_F(BackendRulesTest, eachLimitRefusesTheRequestNamingTheFieldAndChangesNothing) {
    std::string me = login();
    // The character cases below need a real character id, so that they are refused for their data
    // and not for an unknown character.
    std::string warrior =
        call([&](auto cb) { backend.runScript("grantCharacters", json::object(), cb); }).result["Warrior"];
    // Group 7 exists, so the "07" case shows that a leading zero is refused and not read as this
    // group.
    ASSERT_TRUE(call([&](auto cb) { backend.createSharedGroup("7", cb); }).ok);
    json seventeen = json::object();
    for (int i = 0; i < 17; ++i) seventeen["k" + std::to_string(i)] = "v";
    // One byte over the limit; the loop near the end of this test sends values of exactly the
    // limit.
    std::string over256(BackendChecks::MAX_PLAYER_VALUE_BYTES + 1, 'x');
    std::string over64(BackendChecks::MAX_CHARACTER_VALUE_BYTES + 1, 'x');
    using Send = std::function<void(Backend::Callback)>;
    struct Case {
        const char* what;
        // The field name that the error message must start with, followed by a colon and a space.
        const char* field;
        Send send;
    } cases[] = {
        {"a player value past 256 KiB", "data.Warrior",
         [&](auto cb) {
             backend.updatePlayerData({{"Warrior", over256}}, cb);
         }},
        {"17 player keys", "data", [&](auto cb) { backend.updatePlayerData(seventeen, cb); }},
        {"17 player keys read", "keys",
         [&](auto cb) { backend.getPlayerData(std::vector<std::string>(17, "k"), cb); }},
        {"a character value past 64 KiB", "data.data1",
         [&](auto cb) {
             backend.updateCharacterData(warrior, {{"data1", over64}}, cb);
         }},
        {"a character key of no use", "data key 1",
         [&](auto cb) {
             backend.updateCharacterData(warrior, {{"notes", "x"}}, cb);
         }},
        {"group 1000", "groupId", [&](auto cb) { backend.createSharedGroup("1000", cb); }},
        {"group r1000", "groupId", [&](auto cb) { backend.getSharedGroupData("r1000", {}, cb); }},
        {"group of letters", "groupId", [&](auto cb) { backend.createSharedGroup("g1", cb); }},
        {"group with a leading zero", "groupId", [&](auto cb) { backend.createSharedGroup("07", cb); }},
        {"group joined by script", "groupId",
         [&](auto cb) {
             backend.runScript("addToSharedGroup", {{"groupId", "x9"}}, cb);
         }},
        {"members of a bad group", "groupId",
         [&](auto cb) { backend.addSharedGroupMembers("-1", {me}, cb); }},
        {"statistic below 0", "value", [&](auto cb) { backend.updateStatistic("Arena wave", -1, cb); }},
        {"statistic past a million", "value",
         [&](auto cb) { backend.updateStatistic("Arena wave", 1'000'001, cb); }},
        {"event body past 4 KiB", "body",
         [&](auto cb) {
             // The text alone is 4100 bytes, past 4096 before the JSON around it is counted.
             backend.writePlayerEvent("e", {{"t", std::string(4100, 'x')}}, cb);
         }},
    };
    // Taken after the login, the characters and group 7, so the rows differ later only if a
    // refused request wrote something.
    std::string before = contents();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto answer = call(c.send);
        EXPECT_EQ(answer.error.code, Backend::ERROR_INVALID_REQUEST);
        // rfind from position 0 matches only at the start, so a field named later in the message
        // does not pass.
        EXPECT_EQ(answer.error.message.rfind(std::string(c.field) + ": ", 0), 0u) << answer.error.message;
        // Compared inside the loop, so a change to the store is reported under the case that made
        // it.
        EXPECT_EQ(contents(), before);
    }
    json sixteen = json::object();
    // Sixteen keys, each with a value of the full size, test the count limit and the size limit
    // together.
    for (int i = 0; i < 16; ++i)
        sixteen["k" + std::to_string(i)] = std::string(BackendChecks::MAX_PLAYER_VALUE_BYTES, 'v');
    EXPECT_TRUE(call([&](auto cb) { backend.updatePlayerData(sixteen, cb); }).ok)
        << "the limits themselves pass";
    EXPECT_TRUE(call([&](auto cb) { backend.updateStatistic("Arena wave", 1'000'000, cb); }).ok);
    EXPECT_TRUE(call([&](auto cb) { backend.createSharedGroup("r999", cb); }).ok);
}

TEST_F(BackendRulesTest, aSeededPlayerHasSixHeroesInTheGroup) {
    // Seeds the rival before this player logs in, with ascension given as the number 4 and the
    // character data as ready JSON text.
    std::string other = backend.seedGroupParty("rival", "4", 4, "{\"id\":\"warrior\"}");
    std::string me = login();
    ASSERT_NE(other, me);
    auto group = call([&](auto cb) { backend.getSharedGroupData("4", {}, cb); }).result["data"];
    // Logging in does not join the group, so the seeded player is its only member.
    ASSERT_EQ(group.size(), 1u);
    EXPECT_EQ(group.begin().value(), other);
    auto characters = call([&](auto cb) { backend.listCharacters(other, cb); }).result["characters"];
    ASSERT_EQ(characters.size(), 6u);
    auto data = call([&](auto cb) {
                    backend.getCharacterData(other, characters[0]["id"], {"data", "ascension"}, cb);
                }).result["data"];
    EXPECT_EQ(data["data"], "{\"id\":\"warrior\"}");
    // The number passed to the seeding call comes back as text, like other character data.
    EXPECT_EQ(data["ascension"], "4");
}

TEST_F(BackendRulesTest, loginIdsAreKeptOnlyAsDigestsAndAnOlderClearOneIsReplaced) {
    // The well-known SHA-256 example for "abc"; the next line is the digest of an empty message,
    // where only padding is hashed.
    EXPECT_EQ(Sha256::hex("abc"), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
    EXPECT_EQ(Sha256::hex(""), "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
    // 64 bytes fill one block, so the padding needs a second. The check covers the length of the
    // digest, 64 hex digits, not its value.
    EXPECT_EQ(Sha256::hex(std::string(64, 'a')).size(), 64u) << "a message of a whole block";
    std::string device = "0123456789abcdef";
    std::string account = login(device);
    EXPECT_EQ(contents().find(device), std::string::npos) << "no device id in the clear";
    // The digest is the same for the same id, so a second login finds the account without the id
    // itself being stored.
    EXPECT_EQ(login(device), account);

    // Writes a login row with a clear id straight into the file, as an older store would hold it,
    // past the back end's own hashing.
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(dbPath.c_str(), &db), SQLITE_OK);
    std::string older = "INSERT INTO logins (title, kind, login_id, account) VALUES ('" + std::string(TITLE) +
                        "', 'device', 'fedcba9876543210', 'ABCDEF0123456789')";
    ASSERT_EQ(sqlite3_exec(db, older.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);
    EXPECT_EQ(login("fedcba9876543210"), "ABCDEF0123456789") << "an older store keeps its accounts";
    // The login above must have replaced the clear id as well as accepted it.
    EXPECT_EQ(contents().find("fedcba9876543210"), std::string::npos);
    // With the clear id gone, this login can find the account only through the digest that took
    // its place.
    EXPECT_EQ(login("fedcba9876543210"), "ABCDEF0123456789");
}
