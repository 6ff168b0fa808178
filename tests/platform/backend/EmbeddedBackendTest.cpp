/*
 * Drives an embedded, SQLite-backed back end through its public requests and checks the answers,
 * then looks into the database file itself where an answer alone would prove too little. Requests
 * go through helpers that send, check that nothing was answered yet, poll once and return the
 * answer. A login sets the session account on which later requests act, so the order of logins
 * decides whose data a test reads or writes. Tests on damage and limits open a second SQLite
 * connection to the same file, to plant values the requests would refuse or to compare its rows
 * before and after.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cmath>
#include <filesystem>

#include "platform/backend/BackendChecks.h"
#include "platform/backend/EmbeddedBackend.h"
#include "platform/backend/ScriptedBackend.h"
#include "platform/clock/TestClock.h"
#include "platform/runtime/Log.h"
#include "support/ScratchFolder.h"

using nlohmann::json;

namespace {

const char* TITLE = "4A1F";

// GoogleTest builds a new fixture for each test, so accounts, groups and the session of one test
// are not seen by the next. The members stand in the order they need: the folder before the path
// made from it, and the path, clock and log before the back end built on them.
class EmbeddedBackendTest : public testing::Test {
protected:
    // Sends one request and checks that its answer arrives from poll() and not before.
    BackendAnswer call(Backend& service, const std::function<void(Backend::Callback)>& send) {
        // The optional tells "no answer yet" from an answer that reports a failure. The callback
        // holds a reference to this local, so it must run before the helper returns, which the
        // single poll below sees to.
        std::optional<BackendAnswer> answer;
        send([&](const BackendAnswer& a) { answer = a; });
        EXPECT_FALSE(answer) << "answered inside the call";
        service.poll();
        EXPECT_TRUE(answer) << "no answer after poll";
        // A missing answer is already recorded as a failure above. The default value keeps the
        // test running instead of reading an empty optional.
        return answer.value_or(BackendAnswer{});
    }
    // Logs in, making the account if needed, and leaves it as the session account of the service.
    // Many tests call it only for that switch and drop the returned id.
    std::string login(Backend& service, const std::string& deviceId) {
        auto answer = call(service, [&](auto cb) { service.loginWithDeviceId(TITLE, deviceId, true, cb); });
        EXPECT_TRUE(answer.ok) << answer.error.message;
        return answer.result.value("accountId", "");
    }
    // Returns the answer unchecked, so that the same helper serves calls meant to succeed and
    // calls meant to be refused.
    BackendAnswer script(Backend& service, const std::string& name, const json& params) {
        return call(service, [&](auto cb) { service.runScript(name, params, cb); });
    }
    // Publishes a hero at the level and joins the group: only the group of the level last
    // published may be joined.
    BackendAnswer publishAndJoin(Backend& service, int level, const std::string& group) {
        // Granting again returns the same characters, as a later test checks, so this helper can
        // run more than once for one account and still gets a valid hero id.
        std::string hero = script(service, "grantCharacters", json::object()).result["Warrior"];
        call(service, [&](auto cb) {
            // The level travels as text, as do the other character values here: level 3 is sent as
            // "3", which matches the group id "3" joined below.
            service.updateCharacterData(hero, {{"ascension", std::to_string(level)}}, cb);
        });
        // The join must come after the update above, since it is judged by the level just
        // published. Its answer is returned for the caller to check.
        return script(service, "addToSharedGroup", {{"groupId", group}});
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
    // Account ids are 16 characters long; the made-up ids in the hostile requests further down
    // have that length too, so it is not their length that gets them refused.
    EXPECT_EQ(account.size(), 16u);

    // The same device id with the create flag still set: the flag permits a new account but does
    // not force one when the device is known.
    auto again = call(backend, [&](auto cb) { backend.loginWithDeviceId(TITLE, "dev-a", true, cb); });
    EXPECT_EQ(again.result["accountId"], account);
    EXPECT_FALSE(again.result["newlyCreated"].get<bool>());
    EXPECT_NE(login(backend, "dev-b"), account);

    // A second back end opens the same file while the first is still alive. It shares no memory
    // with the first one's session, so the account it finds must come from the store.
    EmbeddedBackend restarted(dbPath, clock, log);
    EXPECT_EQ(login(restarted, "dev-a"), account) << "the account outlives the process";

    // The same text "dev-a" is used on purpose: if both kinds of id shared one lookup, this login
    // would find the device's account and succeed.
    auto custom = call(backend, [&](auto cb) { backend.loginWithCustomId(TITLE, "dev-a", false, cb); });
    EXPECT_FALSE(custom.ok) << "a custom id is not a device id, and no account is made without create";
    EXPECT_EQ(custom.error.code, Backend::ERROR_NOT_FOUND);
}

TEST_F(EmbeddedBackendTest, requestsBeforeALoginAnswerSessionExpired) {
    // The fixture's back end starts without a session and nobody has logged in yet, so even a
    // plain read is refused.
    auto answer = call(backend, [&](auto cb) { backend.getInventory(cb); });
    EXPECT_FALSE(answer.ok);
    EXPECT_EQ(answer.error.code, Backend::ERROR_SESSION_EXPIRED);
}

TEST_F(EmbeddedBackendTest, playerDataRoundTripsPerAccount) {
    login(backend, "dev-a");
    // Values are texts even when they hold JSON, and the middle dot makes one of them more than
    // plain ASCII, so the round trip also covers multi-byte characters.
    json record = {
        {"Warrior", "{\"id\":\"warrior\",\"a1\":1}"}, {"globalstats", "x\u00b7y"}, {"quickSlots", "[]"}};
    ASSERT_TRUE(call(backend, [&](auto cb) { backend.updatePlayerData(record, cb); }).ok);
    // "Healer" was not written. The expected data has just the other two keys, so a missing key is
    // left out of the answer and not returned as null.
    auto some = call(backend, [&](auto cb) {
        backend.getPlayerData({"Warrior", "globalstats", "Healer"}, cb);
    });
    EXPECT_EQ(some.result["data"],
              (json{{"Warrior", record["Warrior"]}, {"globalstats", record["globalstats"]}}));

    // A null value deletes its key. Three keys were stored and "quickSlots" goes, so the read
    // below, whose empty key list asks for everything, finds two.
    ASSERT_TRUE(call(backend, [&](auto cb) { backend.updatePlayerData({{"quickSlots", nullptr}}, cb); }).ok);
    auto all = call(backend, [&](auto cb) { backend.getPlayerData({}, cb); });
    EXPECT_EQ(all.result["data"].size(), 2u);

    // The session moves to another account on the same back end; its empty data shows that keys
    // are stored per account.
    login(backend, "dev-b");
    auto other = call(backend, [&](auto cb) { backend.getPlayerData({}, cb); });
    EXPECT_TRUE(other.result["data"].empty());

    // A number is refused, not turned into the text "3".
    auto bad = call(backend, [&](auto cb) { backend.updatePlayerData({{"Warrior", 3}}, cb); });
    EXPECT_EQ(bad.error.code, Backend::ERROR_INVALID_REQUEST);
}

TEST_F(EmbeddedBackendTest, gemsAreGrantedAndSpentOnlyThroughTheScriptsAndNeverBelowZero) {
    login(backend, "dev-a");
    // Reads the balance afresh through the inventory at each call, so a script's own answer is
    // checked against what was really stored.
    auto balance = [&] {
        return call(backend, [&](auto cb) { backend.getInventory(cb); })
            .result["currencies"]["GM"]
            .get<int64_t>();
    };
    EXPECT_EQ(balance(), 0);
    EXPECT_EQ(script(backend, "grantGems", {{"amount", 100}, {"reason", "gemPickup"}}).result,
              (json{{"amount", 100}}));
    // The reason matters to the size allowed: 9000 passes as "firstAscension", while 101 as
    // "gemPickup" is refused in a later test. The answer gives the new balance, 100 + 9000 = 9100,
    // not the amount granted.
    EXPECT_EQ(script(backend, "grantGems", {{"amount", 9000}, {"reason", "firstAscension"}}).result["amount"],
              9100);
    EXPECT_EQ(script(backend, "spendGems", {{"amount", 4000}}).result["amount"], 5100);

    // One gem more than the 5100 left. The refusal must leave the balance whole, and the spend of
    // exactly 5100 further down must still pass and end at 0.
    auto refused = script(backend, "spendGems", {{"amount", 5101}});
    EXPECT_FALSE(refused.ok);
    EXPECT_EQ(refused.error.code, Backend::ERROR_INSUFFICIENT_FUNDS);
    EXPECT_EQ(balance(), 5100);
    EXPECT_EQ(script(backend, "spendGems", {{"amount", 5100}}).result["amount"], 0);

    // Amounts of the wrong sign, type or size: a negative, a fraction, a text, none at all, 1e12
    // and null. They fail as invalid requests, a different code from the one for too few gems.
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
    // Read once after the loop: the balance was 0 before it, so a bad amount that slipped through
    // as a grant would show here.
    EXPECT_EQ(balance(), 0);
    EXPECT_EQ(script(backend, "noSuchScript", {}).error.code, Backend::ERROR_NOT_FOUND);
}

TEST_F(EmbeddedBackendTest, serverTimeComesFromTheClock) {
    login(backend, "dev-a");
    // The fixture's clock starts at 1'700'000'000'000, so this sets it back. The answer must
    // follow the injected clock, not the machine's.
    clock.set(1'234'567);
    EXPECT_EQ(call(backend, [&](auto cb) { backend.getServerTime(cb); }).result, (json{{"time", 1'234'567}}));
}

TEST_F(EmbeddedBackendTest, leaderboardsOrderByValueAndPlaceThePlayer) {
    std::vector<std::string> ids;
    for (int i = 0; i < 5; ++i) {
        // The login makes the new account current, so the statistic below is written for player i.
        // ids[i] keeps its id for the comparisons.
        ids.push_back(login(backend, "dev-" + std::to_string(i)));
        // Moves time on between players so that equal values get different times: dev-0 and dev-3
        // both reach 5, because 3 % 3 is 0 again, and the time decides between them.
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
    // Highest value first, and on equal values the earlier one first: dev-0 stands before dev-3.
    // The player without a value, dev-4, is not listed here.
    EXPECT_EQ(order, (std::vector<std::string>{ids[2], ids[1], ids[0], ids[3]}));
    EXPECT_EQ(top.result["entries"][0]["value"], 25);
    // Positions count from 0, so the fourth and last entry stands at 3.
    EXPECT_EQ(top.result["entries"][3]["position"], 3);

    auto positions = [&](const json& result) {
        std::vector<int64_t> list;
        for (const auto& e : result["entries"]) list.push_back(e["position"]);
        return list;
    };
    // The session is still that of dev-4, the last login. Four players have a value, so dev-4 is
    // placed after them at position 4 with value 0; a window of three around it would be 3, 4, 5,
    // and nobody stands at 5.
    auto around = call(backend, [&](auto cb) { backend.getLeaderboardAroundPlayer("Arena wave", 3, cb); });
    EXPECT_EQ(positions(around.result), (std::vector<int64_t>{3, 4}))
        << "a player without a value stands last";
    EXPECT_EQ(around.result["entries"][1]["value"], 0);

    login(backend, "dev-2");
    around = call(backend, [&](auto cb) { backend.getLeaderboardAroundPlayer("Arena wave", 3, cb); });
    // dev-2 leads at position 0. The window of three does not shrink to 0 and 1 at the top but
    // moves down to 0, 1, 2.
    EXPECT_EQ(positions(around.result), (std::vector<int64_t>{0, 1, 2}));
    EXPECT_EQ(around.result["entries"][0]["accountId"], ids[2]);

    login(backend, "dev-0");
    around = call(backend, [&](auto cb) { backend.getLeaderboardAroundPlayer("Arena wave", 3, cb); });
    // dev-0 stands at position 2 with neighbours on both sides, so it sits in the middle of its
    // window, which is entry 1.
    EXPECT_EQ(positions(around.result), (std::vector<int64_t>{1, 2, 3}));
    EXPECT_EQ(around.result["entries"][1]["accountId"], ids[0]);
}

TEST_F(EmbeddedBackendTest, charactersAreGrantedOnceAndOnlyTheirOwnerWritesThem) {
    std::string owner = login(backend, "dev-a");
    auto granted = script(backend, "grantCharacters", json::object());
    ASSERT_TRUE(granted.ok);
    EXPECT_EQ(granted.result.size(), 6u);
    // The whole answer is compared, ids included, so a second grant may neither add characters nor
    // give them new ids.
    EXPECT_EQ(script(backend, "grantCharacters", json::object()).result, granted.result);
    std::string warrior = granted.result["Warrior"];
    // One JSON text split over three keys; joined in order the pieces read {"id":"warrior"}. Each
    // piece alone is not valid JSON, so the back end has to store them as plain text.
    json data = {{"data1", "{\"id\":"},
                 {"data2", "\"warrior\""},
                 {"data3", "}"},
                 {"ascension", "3"},
                 {"active", "true"}};
    ASSERT_TRUE(call(backend, [&](auto cb) { backend.updateCharacterData(warrior, data, cb); }).ok);

    // From here the session belongs to dev-b, while the requests name the owner's account. Listing
    // and reading another account's characters is allowed.
    login(backend, "dev-b");
    auto list = call(backend, [&](auto cb) { backend.listCharacters(owner, cb); });
    EXPECT_EQ(list.result["characters"].size(), 6u);
    auto read = call(backend, [&](auto cb) {
        // "data" is a key that was not written, though "data1" to "data3" were. It must be left
        // out of the answer, so keys are matched whole and not by their beginning.
        backend.getCharacterData(owner, warrior, {"data1", "active", "data"}, cb);
    });
    EXPECT_EQ(read.result["data"], (json{{"data1", "{\"id\":"}, {"active", "true"}}));
    // Even a value as valid as "false" for a known key is refused, because the character belongs
    // to another account than the session's.
    auto stolen = call(backend, [&](auto cb) {
        backend.updateCharacterData(warrior, {{"active", "false"}}, cb);
    });
    EXPECT_EQ(stolen.error.code, Backend::ERROR_NOT_ALLOWED);
}

TEST_F(EmbeddedBackendTest, sharedGroupMembersAreKeptUnderFiftyMemberKeys) {
    std::string first = login(backend, "dev-0");
    ASSERT_TRUE(publishAndJoin(backend, 3, "3").ok);
    // Joining again without a new publish: the level last published is still 3, so the join is
    // allowed, and the single "member0" below shows that the account is not entered twice.
    ASSERT_TRUE(script(backend, "addToSharedGroup", {{"groupId", "3"}}).ok);
    auto data = call(backend, [&](auto cb) { backend.getSharedGroupData("3", {}, cb); }).result["data"];
    EXPECT_EQ(data, (json{{"member0", first}}));
    // Fifty more accounts after the first make 51 joins for 50 keys. The clock moves before each
    // login so that the joins have different times and the oldest member is well defined.
    for (int i = 1; i <= 50; ++i) {
        clock.advance(1);
        login(backend, "dev-" + std::to_string(i));
        publishAndJoin(backend, 3, "3");
    }
    data = call(backend, [&](auto cb) { backend.getSharedGroupData("3", {}, cb); }).result["data"];
    EXPECT_EQ(data.size(), 50u);
    EXPECT_NE(data["member0"], first) << "the fifty-first member takes the oldest key";

    // The session is still that of dev-50, the last to join, and the script removes that account:
    // 50 members become 49.
    ASSERT_TRUE(script(backend, "removeFromSharedGroup", {{"groupId", "3"}}).ok);
    data = call(backend, [&](auto cb) { backend.getSharedGroupData("3", {}, cb); }).result["data"];
    EXPECT_EQ(data.size(), 49u);
    auto unknown = call(backend, [&](auto cb) { backend.getSharedGroupData("r9", {}, cb); });
    EXPECT_TRUE(unknown.ok) << "a group nobody made reads empty";
    EXPECT_EQ(unknown.result["data"], json::object());
    // The number 3 is not accepted in place of the text "3", although this account could join that
    // group.
    EXPECT_EQ(script(backend, "addToSharedGroup", {{"groupId", 3}}).error.code,
              Backend::ERROR_INVALID_REQUEST);
}

TEST_F(EmbeddedBackendTest, hostileTextIsStoredAsDataNeverRunAsSql) {
    // Put into a statement by plain concatenation, the quote would end the text and the rest would
    // run as SQL. It serves as device id, as key and as value, so all three paths into the store
    // are covered.
    std::string nasty = "x'); DROP TABLE accounts; --";
    std::string account = login(backend, nasty);
    ASSERT_TRUE(call(backend, [&](auto cb) { backend.updatePlayerData({{nasty, nasty}}, cb); }).ok);
    EXPECT_EQ(call(backend, [&](auto cb) { backend.getPlayerData({nasty}, cb); }).result["data"][nasty],
              nasty);
    // Finding the same account again shows both that the accounts table still exists and that the
    // id was stored unchanged.
    EXPECT_EQ(login(backend, nasty), account);
}

TEST_F(EmbeddedBackendTest, unopenableStoreAnswersServiceUnavailable) {
    // A folder stands where the database file should be, so SQLite cannot open it. Building the
    // back end must still succeed, and the trouble shows up in the answers.
    std::filesystem::create_directory(folder.file("dir.sqlite"));
    EmbeddedBackend broken(folder.file("dir.sqlite"), clock, log);
    auto answer = call(broken, [&](auto cb) { broken.loginWithDeviceId(TITLE, "dev-a", true, cb); });
    EXPECT_EQ(answer.error.code, Backend::ERROR_SERVICE_UNAVAILABLE);
}

TEST_F(EmbeddedBackendTest, scriptedBackendFailsOnDemandHoldsAnswersAndExpiresSessions) {
    ScriptedBackend scripted(clock, log);
    // Plants a failure for one named request. The planted code and message must come back
    // unchanged, and the login after it must work again.
    scripted.failNext("loginWithDeviceId", 1001, "down");
    auto failed = call(scripted, [&](auto cb) { scripted.loginWithDeviceId(TITLE, "dev-a", true, cb); });
    EXPECT_EQ(failed.error.code, 1001);
    EXPECT_EQ(failed.error.message, "down");
    login(scripted, "dev-a");

    // The star stands for whichever request comes next, here a script. The code planted is the one
    // compared as 1074 below.
    scripted.failNext("*", Backend::ERROR_SESSION_EXPIRED);
    EXPECT_EQ(script(scripted, "grantGems", {{"amount", 5}}).error.code, 1074);
    EXPECT_TRUE(script(scripted, "grantGems", {{"amount", 5}, {"reason", "gemPickup"}}).ok)
        << "a failure is used once";

    // Ends the session without another login, so the next request, though well formed, answers
    // that the session expired.
    scripted.expireSession();
    EXPECT_EQ(call(scripted, [&](auto cb) { scripted.getServerTime(cb); }).error.code, 1074);

    scripted.holdAnswers(true);
    bool answered = false;
    // Sent directly and not through call(), which would report a failure when the poll brings no
    // answer.
    scripted.loginWithDeviceId(TITLE, "dev-a", true, [&](const BackendAnswer&) { answered = true; });
    scripted.poll();
    EXPECT_FALSE(answered);
    EXPECT_EQ(scripted.waitingAnswers(), 1u);
    // Letting go of the answers does not deliver them by itself; the poll that follows does.
    scripted.holdAnswers(false);
    scripted.poll();
    EXPECT_TRUE(answered);
    EXPECT_EQ(scripted.requests.front(), "loginWithDeviceId");
}

namespace {

// Every row of every table of the store at path, as text: what "nothing changed" compares.
std::string storeContents(const std::string& path) {
    // Opens its own read-only connection, so taking a snapshot neither goes through the back end
    // nor changes the store it compares.
    sqlite3* db = nullptr;
    sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
    std::string contents;
    // SQLite takes a plain function pointer, so the lambda captures nothing and reaches the result
    // through the untyped pointer handed to sqlite3_exec. Returning 0 lets the query go on;
    // another value would stop it.
    auto append = [](void* out, int columns, char** values, char**) {
        auto& text = *static_cast<std::string*>(out);
        for (int i = 0; i < columns; ++i) text += std::string(values[i] ? values[i] : "NULL") + "|";
        text += "\n";
        return 0;
    };
    std::vector<std::string> tables;
    // Names are gathered before the tables are read. Sorting them here, and the rows by rowid
    // below, gives equal stores equal texts.
    sqlite3_exec(
        db, "SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name",
        [](void* out, int, char** values, char**) {
            static_cast<std::vector<std::string>*>(out)->push_back(values[0]);
            return 0;
        },
        &tables, nullptr);
    for (const auto& table : tables) {
        contents += "[" + table + "]\n";
        sqlite3_exec(db, ("SELECT * FROM " + table + " ORDER BY rowid").c_str(), append, &contents, nullptr);
    }
    sqlite3_close(db);
    return contents;
}

// Arrays within arrays: nested(3) adds two inner arrays to the root and gives [[[]]]. It walks
// down with a pointer instead of recursion, so a depth of 100,000 costs no call stack.
json nested(int depth) {
    json root = json::array();
    json* at = &root;
    for (int i = 1; i < depth; ++i) at = &at->emplace_back(json::array());
    return root;
}

std::string repeat(const std::string& part, size_t times) {
    std::string text;
    for (size_t i = 0; i < times; ++i) text += part;
    return text;
}

}  // namespace

TEST_F(EmbeddedBackendTest, hostileRequestsAreRefusedNamingTheFieldAndChangeNothing) {
    // dev-b is made first to have a real second account id at hand; the next login returns the
    // session to dev-a, whose data must stay untouched. The requests below fill the store, so that
    // an unwanted change has something to hit.
    std::string other = login(backend, "dev-b");
    login(backend, "dev-a");
    ASSERT_TRUE(call(backend, [&](auto cb) { backend.setDisplayName("Ada", cb); }).ok);
    ASSERT_TRUE(call(backend, [&](auto cb) { backend.updatePlayerData({{"Warrior", "w"}}, cb); }).ok);
    ASSERT_TRUE(script(backend, "grantGems", {{"amount", 100}, {"reason", "gemPickup"}}).ok);
    std::string warrior = script(backend, "grantCharacters", json::object()).result["Warrior"];
    // Group "1" has to exist before the cases run: the member cases need it, and making it again
    // is a case of its own.
    ASSERT_TRUE(call(backend, [&](auto cb) { backend.createSharedGroup("1", cb); }).ok);
    ASSERT_TRUE(publishAndJoin(backend, 3, "3").ok);
    ASSERT_TRUE(call(backend, [&](auto cb) { backend.updateStatistic("Arena wave", 7, cb); }).ok);

    // 20 << 20 is 20,971,520 characters, so the size alone is what the rows using it get wrong.
    std::string big(20u << 20, 'x');
    json manyKeys = json::object();
    for (int i = 0; i < 20'000; ++i) manyKeys["k" + std::to_string(i)] = "v";
    // Each id is a real account's, so nothing but their number can be the reason for the refusal.
    std::vector<std::string> manyIds(100'000, other);
    // The length is given because a string built from the bare literal would end at the zero byte
    // and be just "a".
    const std::string nul("a\0b", 3);
    using Send = std::function<void(Backend::Callback)>;
    // One refused request and the field its message must name. The requests capture the big values
    // by reference, so those have to outlive the loop that sends them.
    struct Case {
        const char* what;
        const char* field;
        Send send;
    } cases[] = {
        {"empty name", "displayName", [&](auto cb) { backend.setDisplayName("", cb); }},
        {"101 characters", "displayName",
         [&](auto cb) { backend.setDisplayName(std::string(101, 'a'), cb); }},
        {"101 three-byte characters", "displayName",
         [&](auto cb) { backend.setDisplayName(repeat("\u20ac", 101), cb); }},
        {"control character", "displayName", [&](auto cb) { backend.setDisplayName("Ada\x07", cb); }},
        {"NUL", "displayName", [&](auto cb) { backend.setDisplayName(nul, cb); }},
        {"line feed", "displayName", [&](auto cb) { backend.setDisplayName("Ada\nBob", cb); }},
        {"C1 control", "displayName", [&](auto cb) { backend.setDisplayName("Ada\u0085", cb); }},
        {"broken UTF-8", "displayName", [&](auto cb) { backend.setDisplayName("Ada\xC3(", cb); }},
        {"cut UTF-8", "displayName", [&](auto cb) { backend.setDisplayName("Ada\xE2\x82", cb); }},
        {"overlong UTF-8", "displayName", [&](auto cb) { backend.setDisplayName("\xC0\xAF", cb); }},
        {"surrogate", "displayName", [&](auto cb) { backend.setDisplayName("\xED\xA0\x80", cb); }},
        {"past U+10FFFF", "displayName", [&](auto cb) { backend.setDisplayName("\xF4\x90\x80\x80", cb); }},
        {"20 MB value", "data.Warrior",
         [&](auto cb) {
             backend.updatePlayerData({{"Warrior", big}}, cb);
         }},
        {"20,000 keys", "data", [&](auto cb) { backend.updatePlayerData(manyKeys, cb); }},
        {"value not a text", "data.Warrior",
         [&](auto cb) {
             backend.updatePlayerData({{"Warrior", 3}}, cb);
         }},
        {"control in a value", "data.Warrior",
         [&](auto cb) {
             backend.updatePlayerData({{"Warrior", "a\x01"}}, cb);
         }},
        {"broken key", "data key 2",
         [&](auto cb) {
             // A JSON object keeps its keys sorted, so "Healer" comes first and the broken key
             // second. It is named by its place, counted from 1, since its own bytes would spoil
             // the message.
             backend.updatePlayerData({{"Healer", "h"}, {"\xFF", "v"}}, cb);
         }},
        {"empty key", "data key 1",
         [&](auto cb) {
             backend.updatePlayerData({{"", "v"}}, cb);
         }},
        {"data not a record", "data", [&](auto cb) { backend.updatePlayerData(json::array({"a"}), cb); }},
        {"20,000 keys read", "keys",
         [&](auto cb) { backend.getPlayerData(std::vector<std::string>(20'000, "k"), cb); }},
        {"broken key read", "keys[1]",
         [&](auto cb) {
             // Here the place in the list counts from 0, so the second key is keys[1].
             backend.getPlayerData({"Warrior", "\x80"}, cb);
         }},
        {"20 MB event", "body",
         [&](auto cb) {
             backend.writePlayerEvent("e", {{"big", big}}, cb);
         }},
        {"event 100,000 deep", "body",
         [&](auto cb) {
             backend.writePlayerEvent("e", {{"deep", nested(100'000)}}, cb);
         }},
        {"event of 200,000 numbers", "body",
         [&](auto cb) {
             // Flat where the case before is deep: the numbers alone take about 400,000 bytes when
             // written as JSON.
             backend.writePlayerEvent("e", {{"list", std::vector<int>(200'000, 1)}}, cb);
         }},
        {"event not a record", "body", [&](auto cb) { backend.writePlayerEvent("e", json::array(), cb); }},
        {"event with nan", "body.n",
         [&](auto cb) {
             // JSON has no NaN, and the library would write it as null, so the event would be
             // stored with something else than was sent.
             backend.writePlayerEvent("e", {{"n", std::nan("")}}, cb);
         }},
        {"event broken text", "body.t",
         [&](auto cb) {
             // \xC3 opens a two-byte character and nothing follows it; the library throws when
             // asked to encode such a text.
             backend.writePlayerEvent("e", {{"t", "\xC3"}}, cb);
         }},
        {"event name with NUL", "name", [&](auto cb) { backend.writePlayerEvent(nul, json::object(), cb); }},
        {"empty member id", "accountIds[0]", [&](auto cb) { backend.addSharedGroupMembers("1", {""}, cb); }},
        {"unknown member id", "accountIds[1]",
         [&](auto cb) {
             // The first id is good and only the second unknown. The store must still be unchanged
             // afterwards, so the good one may not be added either.
             backend.addSharedGroupMembers("1", {other, "FFFFFFFFFFFFFFFF"}, cb);
         }},
        {"no member ids", "accountIds", [&](auto cb) { backend.addSharedGroupMembers("1", {}, cb); }},
        {"100,000 member ids", "accountIds",
         [&](auto cb) { backend.addSharedGroupMembers("1", manyIds, cb); }},
        {"unknown member removed", "accountIds[0]",
         [&](auto cb) { backend.removeSharedGroupMembers("1", {"0000000000000000"}, cb); }},
        {"group made twice", "groupId", [&](auto cb) { backend.createSharedGroup("1", cb); }},
        {"grant past what a pickup gives", "amount",
         [&](auto cb) {
             // One above the 100 that the same reason allowed during the set-up.
             backend.runScript("grantGems", {{"amount", 101}, {"reason", "gemPickup"}}, cb);
         }},
        {"grant past 64 bits", "amount",
         [&](auto cb) {
             // The largest 64-bit signed number: added to the 100 gems already there, it would
             // overflow.
             backend.runScript("grantGems", {{"amount", 9223372036854775807LL}}, cb);
         }},
        {"grant of 2^64", "amount",
         [&](auto cb) {
             // A floating-point amount above the largest int64_t, about 9.22e18. Converting it is
             // undefined in C++, so the range has to be checked before any cast.
             backend.runScript("grantGems", {{"amount", 1.8446744e19}}, cb);
         }},
        {"negative grant", "amount",
         [&](auto cb) {
             backend.runScript("grantGems", {{"amount", -1}}, cb);
         }},
        {"spend of nan", "params.amount",
         [&](auto cb) {
             backend.runScript("spendGems", {{"amount", std::nan("")}}, cb);
         }},
        {"script parameters 100,000 deep", "params",
         [&](auto cb) {
             backend.runScript("grantGems", {{"amount", 1}, {"x", nested(100'000)}}, cb);
         }},
        {"broken group id", "params.groupId",
         [&](auto cb) {
             backend.runScript("addToSharedGroup", {{"groupId", "3\xFE"}}, cb);
         }},
        {"20 MB character value", "data.data1",
         [&](auto cb) {
             backend.updateCharacterData(warrior, {{"data1", big}}, cb);
         }},
        {"broken statistic", "statistic", [&](auto cb) { backend.getLeaderboard("Arena\xC3", 0, 5, cb); }},
        {"statistic name with NUL", "name", [&](auto cb) { backend.updateStatistic(nul, 9, cb); }},
        {"broken device id", "deviceId",
         [&](auto cb) { backend.loginWithDeviceId(TITLE, "dev\xC3", true, cb); }},
        {"device id with NUL", "deviceId", [&](auto cb) { backend.loginWithDeviceId(TITLE, nul, true, cb); }},
    };
    // Taken after the set-up and compared after each case, so a refused request that still wrote
    // something is caught under its own name.
    std::string before = storeContents(dbPath);
    std::string session = backend.sessionAccount();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto answer = call(backend, c.send);
        EXPECT_FALSE(answer.ok);
        EXPECT_EQ(answer.error.code, Backend::ERROR_INVALID_REQUEST);
        // rfind with start 0 looks only at the beginning, so 0 means the message starts with the
        // field, a colon and a space, such as "displayName: ".
        EXPECT_EQ(answer.error.message.rfind(std::string(c.field) + ": ", 0), 0u) << answer.error.message;
        // Encoding throws on broken UTF-8, so a message that repeated the bad bytes of a request
        // would be caught here.
        EXPECT_NO_THROW((void)json(answer.error.message).dump()) << "the message itself encodes";
        EXPECT_EQ(storeContents(dbPath), before);
        // Matters most for the two bad logins at the end of the list: a refused login must leave
        // the former session in place.
        EXPECT_EQ(backend.sessionAccount(), session);
    }
}

TEST_F(EmbeddedBackendTest, limitsLetThroughWhatTheGameSendsAndMore) {
    login(backend, "dev-a");
    // 100 characters of three bytes each make 300 bytes, and 101 of them were refused above, so
    // the limit lies at exactly 100 characters.
    std::string euros = repeat("\u20ac", 100);
    ASSERT_TRUE(call(backend, [&](auto cb) { backend.setDisplayName(euros, cb); }).ok)
        << "a name is counted in characters, not bytes";
    ASSERT_TRUE(call(backend, [&](auto cb) { backend.updateStatistic("Arena wave", 3, cb); }).ok);
    auto board = call(backend, [&](auto cb) { backend.getLeaderboard("Arena wave", 0, 5, cb); });
    EXPECT_EQ(board.result["entries"][0]["displayName"], euros);

    json record = json::object();
    // Fifteen keys, plus "Warrior" is 16, less "key0" is 15, plus "globalstats" is 16 again: the
    // record sits exactly at the limit on keys, with one value at the limit on bytes.
    for (int i = 0; i < 15; ++i) record["key" + std::to_string(i)] = std::string(30'000, 'v');
    record["Warrior"] = std::string(BackendChecks::MAX_PLAYER_VALUE_BYTES, 'w');
    record.erase("key0");
    // A tab and a line feed are fine inside a value, although a line feed in a display name is
    // refused.
    record["globalstats"] = "{\"gold\":\"1\"}\u00b7{}\u00b7\u00b7\tline\nbreak";
    ASSERT_EQ(record.size(), BackendChecks::MAX_PLAYER_KEYS);
    auto stored = call(backend, [&](auto cb) { backend.updatePlayerData(record, cb); });
    EXPECT_TRUE(stored.ok) << stored.error.message;
    EXPECT_TRUE(call(backend, [&](auto cb) {
                    backend.writePlayerEvent("e", {{"deep", nested(30)}, {"v", "1.0"}}, cb);
                }).ok);

    // A balance just below the limit, as years of play would leave it.
    {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(dbPath.c_str(), &db), SQLITE_OK);
        // No gems were granted in this test, so the row may not exist yet; INSERT OR REPLACE works
        // in either case. The planted balance is 101 short of a thousand million.
        std::string sql = "INSERT OR REPLACE INTO currencies (account, code, balance) VALUES ('" +
                          backend.sessionAccount() + "', 'GM', 999999899)";
        ASSERT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close(db);
    }
    json pickup = {{"reason", "gemPickup"}};
    auto grant = [&](int amount) {
        json params = pickup;
        params["amount"] = amount;
        return script(backend, "grantGems", params);
    };
    // 999,999,899 + 100 = 999,999,999, then one more reaches 1,000,000,000, which is still
    // allowed. At that point a grant of 0 passes and a grant of 1 is refused.
    EXPECT_EQ(grant(100).result["amount"], 999'999'999);
    EXPECT_EQ(grant(1).result["amount"], 1'000'000'000);
    EXPECT_EQ(grant(0).result["amount"], 1'000'000'000);
    EXPECT_EQ(grant(1).error.code, Backend::ERROR_INVALID_REQUEST);
    // A full balance can be spent in one go, so the ceiling on a spend is no lower than the one on
    // the balance.
    EXPECT_EQ(script(backend, "spendGems", {{"amount", 1'000'000'000}}).result["amount"], 0);

    // dev-b logs in just so that its account exists and can be added; the second login makes dev-a
    // the session account again for the group requests.
    std::string other = login(backend, "dev-b");
    login(backend, "dev-a");
    ASSERT_TRUE(call(backend, [&](auto cb) { backend.createSharedGroup("1", cb); }).ok);
    EXPECT_TRUE(call(backend, [&](auto cb) { backend.addSharedGroupMembers("1", {other}, cb); }).ok);
    EXPECT_TRUE(call(backend, [&](auto cb) { backend.removeSharedGroupMembers("1", {other}, cb); }).ok);
}

TEST_F(EmbeddedBackendTest, damagedValuesInTheStoreNeverBreakAnAnswer) {
    login(backend, "dev-a");
    ASSERT_TRUE(script(backend, "grantGems", {{"amount", 5}, {"reason", "gemPickup"}}).ok);
    ASSERT_TRUE(call(backend, [&](auto cb) { backend.updateStatistic("Arena wave", 3, cb); }).ok);
    ASSERT_TRUE(call(backend, [&](auto cb) { backend.updatePlayerData({{"Warrior", "w"}}, cb); }).ok);
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(dbPath.c_str(), &db), SQLITE_OK);
    // Written past the back end, which would refuse such texts. The name is "A", then \xC3 without
    // its second byte, then "(" and \xFF; the data value is "w" followed by a lone \xED. The
    // balance is the largest 64-bit number.
    ASSERT_EQ(sqlite3_exec(db,
                           "UPDATE accounts SET display_name = CAST(x'41C328FF' AS TEXT);"
                           "UPDATE player_data SET value = CAST(x'77ED' AS TEXT);"
                           "UPDATE currencies SET balance = 9223372036854775807;",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);

    for (const auto& answer :
         {call(backend, [&](auto cb) { backend.getLeaderboard("Arena wave", 0, 5, cb); }),
          call(backend, [&](auto cb) { backend.getLeaderboardAroundPlayer("Arena wave", 3, cb); }),
          call(backend, [&](auto cb) { backend.getPlayerData({}, cb); })}) {
        ASSERT_TRUE(answer.ok);
        // The library's encoder throws on broken UTF-8, so this passes only if the damaged texts
        // were mended on the way out.
        EXPECT_NO_THROW((void)answer.result.dump()) << "every answer encodes";
    }
    auto board = call(backend, [&](auto cb) { backend.getLeaderboard("Arena wave", 0, 5, cb); });
    // \xC3 and \xFF each become one replacement character, while the "(" between them is a good
    // character and stays.
    EXPECT_EQ(board.result["entries"][0]["displayName"], "A\uFFFD(\uFFFD");

    // No rule wrote that balance: it is neither served nor changed.
    auto gems = call(backend, [&](auto cb) { backend.getInventory(cb); });
    EXPECT_EQ(gems.error.code, Backend::ERROR_SERVICE_UNAVAILABLE);
    // Adding even one gem to that balance would overflow, so the grant must stop at the stored
    // value before doing the sum.
    EXPECT_EQ(script(backend, "grantGems", {{"amount", 1}, {"reason", "gemPickup"}}).error.code,
              Backend::ERROR_SERVICE_UNAVAILABLE);
    // The balance looks more than large enough for one gem, yet a spend may not build on a number
    // that is out of range.
    EXPECT_EQ(script(backend, "spendGems", {{"amount", 1}}).error.code, Backend::ERROR_SERVICE_UNAVAILABLE);
}
