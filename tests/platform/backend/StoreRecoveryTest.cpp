// The back-end store is the only copy of the account, its gems and its cloud copy: whatever
// happens to the file, a relaunch finds the same account with its gems, or says clearly why
// not and keeps the damaged file. Never a silent new account.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>

#include "platform/backend/EmbeddedBackend.h"
#include "platform/backend/StoreRecovery.h"
#include "platform/clock/TestClock.h"
#include "platform/runtime/Log.h"
#include "support/ScratchFolder.h"

using nlohmann::json;

namespace {

const char* TITLE = "4A1F";
// Compared as exact text after each relaunch, so a restored copy has to match to the byte.
const char* CLOUD = "{\"id\":\"warrior\",\"level\":12}";

// Sends one request and polls once. If that poll brings no answer, the caller gets a default one,
// so the callers check its fields themselves.
BackendAnswer call(Backend& service, const std::function<void(Backend::Callback)>& send) {
    BackendAnswer answer;
    send([&](const BackendAnswer& a) { answer = a; });
    service.poll();
    return answer;
}

// Runs statements, several at once if need be, directly on the file and past the back end's rules.
// ASSERT leaves only this function, not the test that called it.
void sql(const std::string& path, const char* text) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(db, text, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    sqlite3_close(db);
}

// A child process that holds a POSIX write lock over the whole file until it is killed.
pid_t lockWholeFile(const std::string& path) {
    int ready[2];
    if (pipe(ready) != 0) return -1;
    // The lock has to belong to another process: POSIX locks do not conflict within one process,
    // so one taken here would not stop the SQLite running in this same test.
    pid_t child = fork();
    if (child == 0) {
        int fd = ::open(path.c_str(), O_RDWR);
        // Zeroed fields give start 0 and length 0, and a length of 0 means up to the end of the
        // file, however long it grows.
        struct flock lock {};
        lock.l_type = F_WRLCK;
        lock.l_whence = SEEK_SET;
        fcntl(fd, F_SETLK, &lock);
        (void)!write(ready[1], "x", 1);
        // The lock lasts as long as its process, so the child sleeps on. The caller has to kill it
        // and wait for it.
        for (;;) pause();
    }
    // The read below blocks until the child has written its byte, which it does after asking for
    // the lock, so the parent does not go on too early.
    char c = 0;
    (void)!read(ready[0], &c, 1);
    close(ready[0]);
    close(ready[1]);
    return child;
}

class StoreRecoveryTest : public testing::Test {
protected:
    // An account with 777 gems and a cloud copy, as the game leaves it at its exit.
    std::string makeAccount() {
        // Lives only inside this function: the back end is gone on return, so the tests can edit
        // the bytes of a file it no longer uses.
        EmbeddedBackend first(path, clock, log);
        auto login = call(first, [&](auto cb) { first.loginWithDeviceId(TITLE, "dev-a", true, cb); });
        EXPECT_TRUE(login.ok) << login.error.message;
        // Seven times 100 and once 77 make 777. The sum is split because a single grant for this
        // reason may not pass 100.
        for (int gems : {100, 100, 100, 100, 100, 100, 100, 77})
            EXPECT_TRUE(call(first, [&](auto cb) {
                            first.runScript("grantGems", {{"amount", gems}, {"reason", "gemPickup"}}, cb);
                        }).ok);
        EXPECT_TRUE(call(first, [&](auto cb) { first.updatePlayerData({{"Warrior", CLOUD}}, cb); }).ok);
        // Twelve more writes after the gems and the cloud copy, in turn to "inventory1" and
        // "inventory2", each 3000 times one letter from 'a' to 'l'. A backup has to carry the
        // earlier data through them.
        for (int i = 0; i < 12; ++i)
            call(first, [&](auto cb) {
                first.updatePlayerData(
                    {{"inventory" + std::to_string(i % 2 + 1), std::string(3000, 'a' + i)}}, cb);
            });
        EXPECT_EQ(first.takeNotice(), "");
        return login.result.value("accountId", "");
    }
    // What a relaunch finds: the login, the gems and the cloud copy.
    struct Found {
        // gems stays at -1 and cloud empty when the login fails, so "could not be read" is not
        // mistaken for a balance of 0.
        BackendAnswer login;
        int64_t gems = -1;
        std::string cloud;
        std::string notice;
    };
    // Opens the store anew, as a new start of the game would, and closes it again on return, so
    // relaunches can follow one another.
    Found relaunch() {
        EmbeddedBackend again(path, clock, log);
        Found found;
        found.login = call(again, [&](auto cb) { again.loginWithDeviceId(TITLE, "dev-a", true, cb); });
        if (found.login.ok) {
            auto gems = call(again, [&](auto cb) { again.getInventory(cb); });
            found.gems = gems.result["currencies"].value(Backend::CURRENCY_GEMS, int64_t{-1});
            auto data = call(again, [&](auto cb) { again.getPlayerData({"Warrior"}, cb); });
            found.cloud = data.result["data"].value("Warrior", "");
        }
        // Read after the requests, so a notice raised by the opening or by any of them is
        // included. Taking it clears it, hence the empty second one.
        found.notice = again.takeNotice();
        EXPECT_EQ(again.takeNotice(), "") << "told once";
        return found;
    }

    ScratchFolder folder;
    TestClock clock{1'700'000'000'000};
    Log log{"", false};
    std::string path = folder.file("backend.sqlite");
};

// A size past the end returns the whole text, so a small file is no special case.
std::string cut(const std::string& bytes, size_t size) {
    return bytes.substr(0, std::min(size, bytes.size()));
}

}  // namespace

TEST_F(StoreRecoveryTest, everyDamageGivesBackTheSameAccountWithItsGemsAndItsCloudCopy) {
    using Edit = std::function<std::string(const std::string&)>;
    // Each row sets one of the two ways to do damage and leaves the other null; the loop skips the
    // null one.
    struct Fault {
        const char* name;
        Edit bytes;              // a change of the file's bytes, or
        const char* statements;  // SQL run on the closed store
    } faults[] = {
        {"random bytes",
         [](const std::string& b) {
             std::string r(b.size(), '\0');
             // A fixed formula in place of a random source, so a failing run can be repeated: the
             // first bytes are 13 and 252, since 1 * 7919 + 13 = 7932 and its low byte is 252.
             for (size_t i = 0; i < r.size(); ++i) r[i] = static_cast<char>((i * 7919 + 13) & 0xFF);
             return r;
         },
         nullptr},
        {"cut in half", [](const std::string& b) { return cut(b, b.size() / 2); }, nullptr},
        {"cut to its first page", [](const std::string& b) { return cut(b, 4096); }, nullptr},
        {"last page cut", [](const std::string& b) { return cut(b, b.size() - 4096); }, nullptr},
        {"cut inside the header", [](const std::string& b) { return cut(b, 60); }, nullptr},
        {"a page overwritten",
         [](const std::string& b) {
             std::string r = b;
             // Overwrites the second 4096 bytes and leaves the first 4096 intact, so the header
             // still looks like a good database.
             for (size_t i = 4096; i < 8192 && i < r.size(); ++i) r[i] = '\x5A';
             return r;
         },
         nullptr},
        {"a zeroed header", [](const std::string& b) { return std::string(100, '\0') + b.substr(100); },
         nullptr},
        {"an empty file", [](const std::string&) { return std::string(); }, nullptr},
        {"the accounts table dropped", nullptr, "DROP TABLE accounts;"},
        {"a balance of -5", nullptr, "UPDATE currencies SET balance = -5;"},
        {"a balance of 9e18", nullptr, "UPDATE currencies SET balance = 9000000000000000000;"},
        {"a balance that is no number", nullptr, "UPDATE currencies SET balance = 'lots';"},
    };
    for (const Fault& fault : faults) {
        SCOPED_TRACE(fault.name);
        // The fixture is built once for the whole loop. Without a new folder, the backup and the
        // ".damaged-1" of the fault before would still lie there.
        std::filesystem::remove_all(folder.path);
        std::filesystem::create_directories(folder.path);
        std::string account = makeAccount();
        ASSERT_TRUE(std::filesystem::exists(path + StoreRecovery::BACKUP_SUFFIX))
            << "a copy after the changes";
        if (fault.bytes) ScratchFolder::write(path, fault.bytes(ScratchFolder::read(path)));
        // After such statements the file is still a well-formed database, so the damage shows only
        // by checking what the tables hold.
        if (fault.statements) sql(path, fault.statements);
        // Read before the relaunch, since the restore puts another file in its place.
        std::string damaged = ScratchFolder::read(path);

        Found found = relaunch();
        ASSERT_TRUE(found.login.ok) << found.login.error.message;
        EXPECT_EQ(found.login.result["accountId"], account);
        EXPECT_FALSE(found.login.result["newlyCreated"].get<bool>());
        EXPECT_EQ(found.gems, 777);
        EXPECT_EQ(found.cloud, CLOUD);
        EXPECT_EQ(found.notice, StoreRecovery::NOTICE_RESTORED);
        EXPECT_EQ(ScratchFolder::read(path + ".damaged-1"), damaged) << "the damaged file is kept as it was";
        EXPECT_EQ(relaunch().notice, "") << "the restored store is sound";
    }
}

TEST_F(StoreRecoveryTest, aForeignDatabaseOrADamagedStoreWithoutAGoodCopyIsSaidAndKept) {
    struct Case {
        const char* name;
        std::function<void()> apply;
    } cases[] = {
        {"another program's database",
         [&] {
             // The backup goes too, because with it the account could be restored and the case
             // would not reach a reset.
             std::filesystem::remove(path + StoreRecovery::BACKUP_SUFFIX);
             std::filesystem::remove(path);
             sql(path, "CREATE TABLE notes (text TEXT); INSERT INTO notes VALUES ('mine');");
         }},
        {"damaged, and its copy damaged too",
         [&] {
             ScratchFolder::write(path, cut(ScratchFolder::read(path), 4096));
             std::string copy = path + StoreRecovery::BACKUP_SUFFIX;
             // Clears the copy's first 100 bytes, the length of the SQLite header, and keeps its
             // size, so a check that the copy merely exists would not notice.
             ScratchFolder::write(copy, std::string(100, '\0') + ScratchFolder::read(copy).substr(100));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove_all(folder.path);
        std::filesystem::create_directories(folder.path);
        makeAccount();
        c.apply();
        std::string damaged = ScratchFolder::read(path);
        Found found = relaunch();
        EXPECT_EQ(found.notice, StoreRecovery::NOTICE_RESET) << "a new account is never made without a word";
        // Starting over still keeps the old file byte for byte, another program's database
        // included.
        EXPECT_EQ(ScratchFolder::read(path + ".damaged-1"), damaged);
    }
}

TEST_F(StoreRecoveryTest, aLockedStoreIsLeftAsItIsAndServesAgainOnceFree) {
    std::string account = makeAccount();
    std::string before = ScratchFolder::read(path);
    {
        // Another program writes in the store: nothing is damaged, the requests wait and fail.
        sqlite3* writer = nullptr;
        ASSERT_EQ(sqlite3_open(path.c_str(), &writer), SQLITE_OK);
        // Takes SQLite's write lock at once. Other connections can still read but not write, so
        // the login fails without anything being wrong with the file.
        ASSERT_EQ(sqlite3_exec(writer, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
        Found found = relaunch();
        EXPECT_FALSE(found.login.ok);
        EXPECT_EQ(found.login.error.code, Backend::ERROR_SERVICE_UNAVAILABLE);
        // Nothing was written in the transaction, so undoing it leaves the file as it was and
        // frees it for the next part.
        sqlite3_exec(writer, "ROLLBACK", nullptr, nullptr, nullptr);
        sqlite3_close(writer);
    }
    pid_t holder = lockWholeFile(path);
    ASSERT_GT(holder, 0);
    // This lock keeps readers out as well, unlike the one before, so the store cannot be checked
    // at all and the notice says it is unavailable.
    Found locked = relaunch();
    kill(holder, SIGKILL);
    // Waiting for the child makes sure that it has ended and its lock is gone before the file is
    // read and opened again.
    waitpid(holder, nullptr, 0);
    EXPECT_FALSE(locked.login.ok);
    EXPECT_EQ(locked.notice, StoreRecovery::NOTICE_UNAVAILABLE);

    EXPECT_FALSE(std::filesystem::exists(path + ".damaged-1")) << "a lock is no damage";
    EXPECT_EQ(ScratchFolder::read(path), before) << "the file is as it was";
    Found free = relaunch();
    EXPECT_EQ(free.login.result["accountId"], account);
    EXPECT_EQ(free.gems, 777);
    EXPECT_EQ(free.notice, "");
}

TEST_F(StoreRecoveryTest, aRestoredCopyNeverHoldsMoreGemsThanTheDamagedFileClaims) {
    makeAccount();
    // The copy holds 777; the damaged file, found out by a statistic no rule wrote, still
    // tells of a spend down to 500 that its copy never saw.
    sql(path,
        "UPDATE currencies SET balance = 500;"
        "INSERT INTO statistics (account, name, value, updated) SELECT id, 'Arena wave', -1, 0 FROM "
        "accounts;");
    Found found = relaunch();
    EXPECT_EQ(found.notice, StoreRecovery::NOTICE_RESTORED);
    EXPECT_EQ(found.gems, 500);

    // Now the claim is higher, 900, and a negative creation time marks the damage. The copy must
    // hold 500 by this time: one still at 777 would let 777 through, as that is less than 900.
    sql(path, "UPDATE currencies SET balance = 900; UPDATE accounts SET created = -1;");
    EXPECT_EQ(relaunch().gems, 500) << "a higher claim does not raise the copy";
}
