#include "platform/backend/SqliteDatabase.h"

#include <sqlite3.h>

#include "platform/backend/Backend.h"
#include "platform/backend/BackendException.h"

SqliteDatabase::SqliteDatabase(const std::string& path) {
    int result = sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (result != SQLITE_OK) {
        std::string why = db ? sqlite3_errmsg(db) : sqlite3_errstr(result);
        sqlite3_close(db);
        db = nullptr;
        throw BackendException(Backend::ERROR_SERVICE_UNAVAILABLE, "cannot open " + path + ": " + why);
    }
    sqlite3_busy_timeout(db, 2000);
    // A crash or a killed process never leaves a half-written store; only a power cut may
    // lose the last few answers.
    try {
        execute("PRAGMA journal_mode = WAL; PRAGMA synchronous = NORMAL;");
    } catch (...) {
        sqlite3_close(db);
        db = nullptr;
        throw;
    }
}

SqliteDatabase::~SqliteDatabase() {
    sqlite3_close(db);
}

void SqliteDatabase::execute(const char* fixedSql) {
    char* message = nullptr;
    if (sqlite3_exec(db, fixedSql, nullptr, nullptr, &message) != SQLITE_OK) {
        std::string why = message ? message : "unknown error";
        sqlite3_free(message);
        throw BackendException(Backend::ERROR_SERVICE_UNAVAILABLE, "store failure: " + why);
    }
}

int64_t SqliteDatabase::changes() const {
    return sqlite3_changes(db);
}

void SqliteDatabase::transaction(const std::function<void()>& work) {
    execute("BEGIN IMMEDIATE");
    try {
        work();
    } catch (...) {
        execute("ROLLBACK");
        throw;
    }
    execute("COMMIT");
}
