/*
 * Decides at start-up whether the store file can be used, and replaces it when it is damaged.
 * open() verifies the file through a read-only connection and either opens it or goes to
 * recover(), which reads the remaining balances, moves the file aside and tries the backup before
 * making a fresh store. Backups are built under a temporary name and verified before they take the
 * place of the previous one. Damage leads to recovery, while other open failures leave a notice
 * and a null result.
 */
#include "platform/backend/StoreRecovery.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <set>

#include "platform/backend/AccountStore.h"
#include "platform/backend/Backend.h"
#include "platform/backend/BackendChecks.h"
#include "platform/backend/BackendException.h"
#include "platform/backend/ServerScripts.h"
#include "platform/backend/SqliteDatabase.h"
#include "platform/backend/SqliteStatement.h"
#include "platform/runtime/Log.h"

namespace fs = std::filesystem;

namespace {

// The tables every store of the game holds once it has been made.
const char* const ACCOUNT_TABLES[] = {"accounts", "logins", "player_data", "currencies"};

// A read-only look at a store file: reads it as it is, never writes it.
class ReadOnlyFile {
public:
    // Opened without the create flag, so a missing file is an error here and not a new empty
    // database.
    explicit ReadOnlyFile(const std::string& file) {
        int result = sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
        if (result != SQLITE_OK) {
            std::string why = db ? sqlite3_errmsg(db) : sqlite3_errstr(result);
            sqlite3_close(db);
            db = nullptr;
            throw BackendException(Backend::ERROR_SERVICE_UNAVAILABLE, "cannot open " + file + ": " + why);
        }
        sqlite3_busy_timeout(db, 2000);
    }
    ~ReadOnlyFile() { sqlite3_close(db); }
    ReadOnlyFile(const ReadOnlyFile&) = delete;
    ReadOnlyFile& operator=(const ReadOnlyFile&) = delete;

    bool intact() { return SqliteDatabase::quickCheck(db); }
    SqliteStatement prepare(const char* sql) { return SqliteStatement(db, sql); }
    int64_t count(const char* sql, int64_t bound) {
        auto query = prepare(sql);
        query.bind(1, bound).step();
        return query.integer(0);
    }

private:
    sqlite3* db = nullptr;
};

// Why the stored values break the rules that wrote them, or empty when they keep them.
std::string outOfBounds(ReadOnlyFile& file, const std::set<std::string>& tables) {
    if (file.count("SELECT COUNT(*) FROM currencies WHERE typeof(balance) <> 'integer' OR balance < 0"
                   " OR balance > ?1",
                   AccountStore::MAX_BALANCE) > 0)
        return "a balance is outside 0 to " + std::to_string(AccountStore::MAX_BALANCE);
    if (file.count("SELECT COUNT(*) FROM accounts WHERE typeof(id) <> 'text' OR typeof(created) <> 'integer'"
                   " OR created < 0 OR created > ?1",
                   int64_t{1} << 53) > 0)
        return "an account is no account";
    // This table and statistics are optional: preparing a query on a missing table would throw, so
    // the name is looked up first.
    if (tables.count("gem_grants") &&
        file.count("SELECT COUNT(*) FROM gem_grants WHERE typeof(amount) <> 'integer' OR amount < 0"
                   " OR amount > ?1",
                   ServerScripts::MAX_AMOUNT) > 0)
        return "a gem grant is outside 0 to " + std::to_string(ServerScripts::MAX_AMOUNT);
    if (tables.count("statistics") &&
        file.count("SELECT COUNT(*) FROM statistics WHERE typeof(value) <> 'integer' OR value < 0"
                   " OR value > ?1",
                   BackendChecks::MAX_STATISTIC) > 0)
        return "a statistic is outside 0 to " + std::to_string(BackendChecks::MAX_STATISTIC);
    return std::string();
}

// Why the store file cannot be used as it is, or empty when it is sound. Throws
// BackendException when it cannot be looked at now.
std::string verify(const std::string& file, bool mustHoldTables) {
    ReadOnlyFile store(file);
    // The page check goes first, since the table list and the values are read from those same
    // pages.
    if (!store.intact()) return "its pages are damaged";
    if (!mustHoldTables) return std::string();
    std::set<std::string> tables;
    auto list = store.prepare("SELECT name FROM sqlite_master WHERE type = 'table'");
    while (list.step()) tables.insert(list.text(0));
    for (const char* table : ACCOUNT_TABLES)
        if (!tables.count(table)) return std::string("it has no table ") + table;
    return outOfBounds(store, tables);
}

// Syncing the folder makes a new or renamed entry in it last through a power cut. This is best
// effort: a folder that cannot be opened is passed over.
void syncFolder(const std::string& file) {
    std::string folder = fs::path(file).parent_path().string();
    int dir = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir < 0) return;
    ::fsync(dir);
    ::close(dir);
}

// The side files go with the database, because SQLite could take a leftover journal for that of
// the next file under this name. Files that do not exist are no error.
void removeWithJournal(const std::string& file) {
    std::error_code ignored;
    for (const char* end : {"", "-journal", "-wal", "-shm"}) fs::remove(file + end, ignored);
}

}  // namespace

StoreRecovery::StoreRecovery(std::string path, Log& log) : path(std::move(path)), log(log) {}

StoreRecovery::~StoreRecovery() = default;

std::unique_ptr<SqliteDatabase> StoreRecovery::open() {
    if (path == ":memory:") return std::make_unique<SqliteDatabase>(path);
    std::error_code error;
    bool exists = fs::exists(path, error);
    uintmax_t size = exists ? fs::file_size(path, error) : 0;
    // A store whose pages still wait in its journal is not empty.
    std::error_code noJournal;
    // In WAL mode committed pages can still sit in the -wal file, so a main file of 0 bytes counts
    // as empty only when this one is empty too.
    uintmax_t journal = fs::exists(path + "-wal", noJournal) ? fs::file_size(path + "-wal", noJournal) : 0;
    try {
        std::string why;
        if (exists && !error && size == 0 && journal == 0)
            why = "the file is empty";
        else if (exists)
            why = verify(path, true);
        if (!why.empty()) return recover(why);
        // Opening for writing runs the page check again; if it fails now, the Damaged handler
        // below still leads to recovery.
        auto db = std::make_unique<SqliteDatabase>(path);
        // A store kept before copies were made gets its first one now; a new one at its
        // first change.
        if (exists && !fs::exists(backupPath(), error)) backUp(*db);
        // Damaged derives from BackendException, so its handler has to stand before the general
        // one, or damage would be reported as mere unavailability.
        return db;
    } catch (const SqliteDatabase::Damaged&) {
        return recover("its pages are damaged");
    } catch (const BackendException& e) {
        log.line(std::string("BACKEND: the embedded service is unavailable: ") + e.what());
        notice = NOTICE_UNAVAILABLE;
        return nullptr;
    }
}

std::unique_ptr<SqliteDatabase> StoreRecovery::recover(const std::string& why) {
    // Read before the move, while the damaged file is still under its own name.
    Claims claims = readClaims(path);
    std::string aside = moveAside(path);
    // Without a free path nothing may be put in place, or the damaged file would be overwritten.
    if (aside.empty()) {
        notice = NOTICE_UNAVAILABLE;
        return nullptr;
    }
    log.line("BACKEND: " + path + " was damaged (" + why + "); kept it as " + aside);
    if (auto restored = restore(claims)) {
        log.line("BACKEND: the store was restored from " + backupPath());
        notice = NOTICE_RESTORED;
        // Renews the backup at once, so that it holds the lowered balances too.
        backUp(*restored);
        return restored;
    }
    log.line("BACKEND: no good copy of the store is kept; made a fresh store");
    notice = NOTICE_RESET;
    return std::make_unique<SqliteDatabase>(path);
}

std::unique_ptr<SqliteDatabase> StoreRecovery::restore(const Claims& claims) {
    std::string copy = backupPath();
    std::error_code error;
    if (!fs::exists(copy, error)) return nullptr;
    std::string why;
    try {
        why = verify(copy, true);
        if (why.empty()) {
            auto source = std::make_unique<SqliteDatabase>(copy);
            source->copyInto(path);
            // Closes the backup before the restored file is opened and changed.
            source.reset();
            syncFolder(path);
            auto restored = std::make_unique<SqliteDatabase>(path);
            lowerTo(*restored, claims);
            return restored;
        }
    } catch (const BackendException& e) {
        why = e.what();
        // Clears a partly written store, so that recover() can make the fresh one from nothing.
        removeWithJournal(path);
    }
    std::string aside = moveAside(copy);
    log.line("BACKEND: the copy " + copy + " cannot be used either (" + why + ")" +
             (aside.empty() ? std::string() : "; kept it as " + aside));
    return nullptr;
}

// The map lives outside the try, so rows read before a failure still count. Values outside the
// bounds are left out and put no limit on the restored balance.
StoreRecovery::Claims StoreRecovery::readClaims(const std::string& file) {
    Claims claims;
    try {
        ReadOnlyFile store(file);
        auto rows = store.prepare(
            "SELECT account, code, balance FROM currencies WHERE typeof(balance) = 'integer' AND balance >= 0"
            " AND balance <= ?1");
        rows.bind(1, AccountStore::MAX_BALANCE);
        while (rows.step()) claims[{rows.text(0), rows.text(1)}] = rows.integer(2);
    } catch (const BackendException&) {
        // What cannot be read any more claims nothing.
    }
    return claims;
}

// Balances only go down, all in one transaction. If the copy holds 500 and the damaged file claims
// 120, the result is 120; if the copy holds 100, it stays 100. An account without a claim keeps
// the balance of the copy.
void StoreRecovery::lowerTo(SqliteDatabase& db, const Claims& claims) {
    db.transaction([&] {
        for (const auto& [key, balance] : claims)
            db.prepare("UPDATE currencies SET balance = ?1 WHERE account = ?2 AND code = ?3 AND balance > ?1")
                .bind(1, balance)
                .bind(2, key.first)
                .bind(3, key.second)
                .run();
    });
}

// The result of backUp() is not passed on: a failed copy is logged, and the change itself stays
// committed.
void StoreRecovery::committed(SqliteDatabase& db) {
    if (path != ":memory:") backUp(db);
}

bool StoreRecovery::backUp(SqliteDatabase& db) {
    std::string copy = backupPath();
    std::string temp = copy + ".tmp";
    // Removes what an interrupted earlier attempt may have left under the temporary name.
    removeWithJournal(temp);
    try {
        db.copyInto(temp);
        std::string why = verify(temp, true);
        if (!why.empty()) throw BackendException(Backend::ERROR_SERVICE_UNAVAILABLE, "the copy " + why);
        // Only the side files of the old copy go here; the copy itself stays until the rename
        // replaces it in one step. The temporary file lies in the same folder, which that rename
        // needs.
        for (const char* journal : {"-journal", "-wal", "-shm"}) {
            std::error_code ignored;
            fs::remove(copy + journal, ignored);
        }
        if (std::rename(temp.c_str(), copy.c_str()) != 0)
            throw BackendException(Backend::ERROR_SERVICE_UNAVAILABLE, "cannot put the copy in place");
        syncFolder(copy);
        return true;
    } catch (const BackendException& e) {
        removeWithJournal(temp);
        log.line(std::string("BACKEND: no new copy of the store: ") + e.what());
        return false;
    }
}

std::string StoreRecovery::moveAside(const std::string& file) {
    std::error_code error;
    // Takes the first free number: with .damaged-1 present the file becomes .damaged-2, so earlier
    // damaged files are kept.
    for (int n = 1; n < 1000; ++n) {
        std::string aside = file + ".damaged-" + std::to_string(n);
        if (fs::exists(aside, error) || error) continue;
        fs::rename(file, aside, error);
        if (error) break;
        // The journals keep their endings after the new name, so SQLite still finds them beside
        // the file, and none stays behind for the store that comes next.
        for (const char* journal : {"-wal", "-shm", "-journal"}) {
            std::error_code ignored;
            if (fs::exists(file + journal, ignored)) fs::rename(file + journal, aside + journal, ignored);
        }
        return aside;
    }
    log.line("BACKEND: " + file + " is damaged and could not be moved aside" +
             (error ? ": " + error.message() : std::string()) + "; the embedded service is unavailable");
    return std::string();
}
