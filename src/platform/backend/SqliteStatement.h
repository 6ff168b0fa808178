#pragma once

#include <cstdint>
#include <string>

struct sqlite3;
struct sqlite3_stmt;

// One prepared SQL statement. Values always go in through bind (parameters are numbered
// from 1), never into the SQL text. Failures throw BackendException.
class SqliteStatement {
public:
    SqliteStatement(sqlite3* db, const char* sql);
    ~SqliteStatement();
    SqliteStatement(const SqliteStatement&) = delete;
    SqliteStatement& operator=(const SqliteStatement&) = delete;

    SqliteStatement& bind(int index, const std::string& value);
    SqliteStatement& bind(int index, int64_t value);
    // Runs to the next row: true while there is one.
    bool step();
    // Runs a statement that returns no rows.
    void run();
    // Always valid UTF-8: a broken byte in the store reads as U+FFFD.
    std::string text(int column) const;
    int64_t integer(int column) const;
    bool isNull(int column) const;
    int columns() const;

private:
    void check(int result, const char* what) const;
    sqlite3* db;
    sqlite3_stmt* statement = nullptr;
};
