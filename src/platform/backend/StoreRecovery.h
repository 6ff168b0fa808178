#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>

class Log;
class SqliteDatabase;

// Keeps the embedded back end's SQLite file (the only copy of the player's account, gems
// and cloud copy) whole. At open the file is checked (SQLite's quick check, the game's
// tables, every stored value within the bounds of the rule that wrote it); a damaged file
// (cut short, overwritten, empty, another program's database, a table gone, a value out
// of bounds) is kept aside as <file>.damaged-<n> and the last verified copy
// (<file>.bak) put in its place; only when no good copy exists is a fresh store made. A
// restored copy never holds more gems than the damaged file still claims. After each
// committed change that matters the owner calls committed(), which makes a new copy with
// SQLite's online backup, checks it, and only then puts it in place of the old one. A
// file that is locked or cannot be opened is no damage: it is left as it is and the
// service is unavailable. The player is told once, through takeNotice().
class StoreRecovery {
public:
    static constexpr const char* NOTICE_RESTORED =
        "Your account file was damaged. It was kept aside and your account restored from its last copy.";
    static constexpr const char* NOTICE_RESET =
        "Your account file was damaged. It was kept aside and a new account made.";
    static constexpr const char* NOTICE_UNAVAILABLE =
        "Your account file cannot be opened now; it was left as it is.";
    static constexpr const char* BACKUP_SUFFIX = ".bak";

    // `path` may be ":memory:", which has nothing to check or copy.
    StoreRecovery(std::string path, Log& log);
    ~StoreRecovery();

    // The checked store, restored or made anew when the file was damaged; null when the file
    // cannot be used now (then it is left untouched).
    std::unique_ptr<SqliteDatabase> open();
    // After a committed change that matters: a new verified copy of the store.
    void committed(SqliteDatabase& db);
    std::string takeNotice() { return std::exchange(notice, std::string()); }

    std::string backupPath() const { return path + BACKUP_SUFFIX; }

private:
    // Gem balances by account and currency, as a damaged file still tells them.
    using Claims = std::map<std::pair<std::string, std::string>, int64_t>;

    // Keeps the damaged file aside and puts the copy, or a fresh store, in its place.
    std::unique_ptr<SqliteDatabase> recover(const std::string& why);
    // The copy put in place of the damaged file, or null when there is no good one.
    std::unique_ptr<SqliteDatabase> restore(const Claims& claims);
    static Claims readClaims(const std::string& file);
    static void lowerTo(SqliteDatabase& db, const Claims& claims);
    // Moves the file and its journal aside; the new name, or empty when it could not.
    std::string moveAside(const std::string& file);
    // A new copy, checked before it replaces the old one; false (logged) when none was made.
    bool backUp(SqliteDatabase& db);

    std::string path;
    Log& log;
    std::string notice;
};
