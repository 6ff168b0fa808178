/*
 * Opens one SQLite connection, checks its pages, then runs statements, nested transactions and
 * whole-file copies on it. SQLite failures turn into BackendException, with Damaged kept apart so
 * that a caller can tell a broken file from a busy one. Queries go through SqliteStatement and
 * come back as rows of optional text. The depth counter is what transaction() uses to choose
 * between a real transaction and a savepoint.
 */
#include "platform/backend/SqliteDatabase.h"

#include <sqlite3.h>

#include "platform/backend/Backend.h"

SqliteDatabase::SqliteDatabase(const std::string& path) {
    int result = sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    // SQLite usually hands back a handle even when the open fails; it holds the message and still
    // has to be closed, so the message is copied first.
    if (result != SQLITE_OK) {
        std::string why = db ? sqlite3_errmsg(db) : sqlite3_errstr(result);
        close();
        throw BackendException(Backend::ERROR_SERVICE_UNAVAILABLE, "cannot open " + path + ": " + why);
    }
    sqlite3_busy_timeout(db, 2000);
    try {
        if (!quickCheck(db)) throw Damaged(Backend::ERROR_SERVICE_UNAVAILABLE, path + " is damaged");
        // A crash or a killed process never leaves a half-written store; only a power cut may
        // lose the last few answers.
        execute("PRAGMA journal_mode = WAL; PRAGMA synchronous = NORMAL;");
    } catch (...) {
        // The destructor does not run for an object whose constructor throws, so the handle is
        // closed here.
        close();
        throw;
    }
}

SqliteDatabase::~SqliteDatabase() {
    close();
}

void SqliteDatabase::close() {
    sqlite3_close(db);
    db = nullptr;
}

bool SqliteDatabase::quickCheck(sqlite3* db) {
    sqlite3_stmt* check = nullptr;
    // The argument 1 ends the check at the first problem. A sound file gives the single row "ok";
    // another text describes the damage.
    int result = sqlite3_prepare_v2(db, "PRAGMA quick_check(1)", -1, &check, nullptr);
    std::string verdict;
    if (result == SQLITE_OK) {
        result = sqlite3_step(check);
        const unsigned char* text = result == SQLITE_ROW ? sqlite3_column_text(check, 0) : nullptr;
        if (text) verdict = reinterpret_cast<const char*>(text);
    }
    // Copied before the finalize, since later calls on the connection may replace the message.
    std::string why = sqlite3_errmsg(db);
    sqlite3_finalize(check);
    // The low byte is the primary code: an extended code such as 267 (256 + 11) still counts as
    // SQLITE_CORRUPT, which is 11.
    int primary = result & 0xFF;
    if (primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT) return false;
    if (result != SQLITE_ROW)
        throw BackendException(Backend::ERROR_SERVICE_UNAVAILABLE, "cannot read: " + why);
    return verdict == "ok";
}

void SqliteDatabase::execute(const char* fixedSql) {
    char* message = nullptr;
    if (sqlite3_exec(db, fixedSql, nullptr, nullptr, &message) != SQLITE_OK) {
        std::string why = message ? message : "unknown error";
        sqlite3_free(message);
        throw BackendException(Backend::ERROR_SERVICE_UNAVAILABLE, "store failure: " + why);
    }
}

std::vector<BackendStore::Row> SqliteDatabase::query(const char* sql, const std::vector<Value>& params) {
    SqliteStatement statement(db, sql);
    for (size_t i = 0; i < params.size(); ++i) {
        int index = static_cast<int>(i) + 1;
        if (const auto* text = std::get_if<std::string>(&params[i]))
            statement.bind(index, *text);
        else
            statement.bind(index, std::get<int64_t>(params[i]));
    }
    std::vector<Row> rows;
    while (statement.step()) {
        Row row(statement.columns());
        // NULL stays an empty optional, so a caller can tell it from an empty string; numbers
        // arrive as decimal text.
        for (int c = 0; c < statement.columns(); ++c)
            if (!statement.isNull(c)) row[c] = statement.text(c);
        rows.push_back(std::move(row));
    }
    return rows;
}

int64_t SqliteDatabase::changes() const {
    return sqlite3_changes(db);
}

int64_t SqliteDatabase::totalChanges() const {
    return sqlite3_total_changes64(db);
}

void SqliteDatabase::copyInto(const std::string& file) {
    sqlite3* copy = nullptr;
    int result = sqlite3_open_v2(file.c_str(), &copy, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (result == SQLITE_OK) {
        sqlite3_busy_timeout(copy, 2000);
        // A copy written at once is whole when it is closed; it needs no journal of its own.
        sqlite3_exec(copy, "PRAGMA journal_mode = DELETE; PRAGMA synchronous = FULL;", nullptr, nullptr,
                     nullptr);
        sqlite3_backup* backup = sqlite3_backup_init(copy, "main", db, "main");
        if (backup) {
            // -1 copies the remaining pages in one step, and SQLITE_DONE is its success.
            result = sqlite3_backup_step(backup, -1);
            sqlite3_backup_finish(backup);
            if (result == SQLITE_DONE) result = SQLITE_OK;
            // The pages came with the store's journal mode: the copy is one file of its own.
            if (result == SQLITE_OK)
                result = sqlite3_exec(copy, "PRAGMA journal_mode = DELETE;", nullptr, nullptr, nullptr);
        } else {
            // A backup that cannot start leaves its error on the destination connection.
            result = sqlite3_errcode(copy);
        }
    }
    std::string why = copy ? sqlite3_errmsg(copy) : sqlite3_errstr(result);
    if (result != SQLITE_OK && copy) why = sqlite3_errstr(result) + std::string(": ") + why;
    sqlite3_close(copy);
    if (result != SQLITE_OK)
        throw BackendException(Backend::ERROR_SERVICE_UNAVAILABLE,
                               "cannot copy the store to " + file + ": " + why);
}

void SqliteDatabase::transaction(const std::function<void()>& work) {
    // A transaction inside another is a savepoint of it, undone alone when its work throws.
    bool outer = depth == 0;
    // With depth 0 the work runs under BEGIN IMMEDIATE, which takes the write lock at once; a call
    // from inside that work sees depth 1 and uses the savepoint "nested1".
    std::string name = "nested" + std::to_string(depth);
    execute(outer ? "BEGIN IMMEDIATE" : ("SAVEPOINT " + name).c_str());
    ++depth;
    try {
        work();
    } catch (...) {
        --depth;
        // ROLLBACK TO undoes the work but keeps the savepoint open, so RELEASE has to follow it.
        execute(outer ? "ROLLBACK" : ("ROLLBACK TO " + name + "; RELEASE " + name).c_str());
        throw;
    }
    --depth;
    execute(outer ? "COMMIT" : ("RELEASE " + name).c_str());
}
