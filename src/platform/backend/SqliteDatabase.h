#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/backend/SqliteStatement.h"

struct sqlite3;

// An open SQLite database file (or ":memory:"), owned by the embedded back end.
class SqliteDatabase {
public:
    // Throws BackendException when the file cannot be opened.
    explicit SqliteDatabase(const std::string& path);
    ~SqliteDatabase();
    SqliteDatabase(const SqliteDatabase&) = delete;
    SqliteDatabase& operator=(const SqliteDatabase&) = delete;

    // Runs fixed SQL written in the code (schema, pragmas); never text from outside.
    void execute(const char* fixedSql);
    SqliteStatement prepare(const char* sql) { return SqliteStatement(db, sql); }
    int64_t changes() const;
    // Runs the work in one transaction, rolled back when it throws.
    void transaction(const std::function<void()>& work);

private:
    sqlite3* db = nullptr;
};
