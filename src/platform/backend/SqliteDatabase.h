#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/backend/BackendException.h"
#include "platform/backend/BackendStore.h"
#include "platform/backend/SqliteStatement.h"

struct sqlite3;

// An open SQLite database file (or ":memory:"), owned by the embedded back end. Its
// transactions run one at a time, so a lock needs nothing more.
class SqliteDatabase : public BackendStore {
public:
    // The file is there but holds no sound database: it is no SQLite file, or its pages are
    // damaged (cut short, overwritten).
    class Damaged : public BackendException {
    public:
        using BackendException::BackendException;
    };

    // Checks the whole file before use. Throws Damaged for a damaged file, BackendException
    // when the file cannot be opened at all.
    explicit SqliteDatabase(const std::string& path);
    ~SqliteDatabase() override;
    SqliteDatabase(const SqliteDatabase&) = delete;
    SqliteDatabase& operator=(const SqliteDatabase&) = delete;

    // Runs fixed SQL written in the code (schema, pragmas); never text from outside.
    void execute(const char* fixedSql) override;
    std::vector<Row> query(const char* sql, const std::vector<Value>& params) override;
    SqliteStatement prepare(const char* sql) { return SqliteStatement(db, sql); }
    int64_t changes() const;
    // Rows changed by every statement since the file was opened.
    int64_t totalChanges() const;
    // Writes a whole, consistent copy of the database into `file` (made anew, then synced)
    // with SQLite's online backup. Throws BackendException when it cannot.
    void copyInto(const std::string& file);
    // Runs the work in one transaction, rolled back when it throws.
    void transaction(const std::function<void()>& work) override;
    void lock(const std::string&) override {}

    // True when the open database passes SQLite's quick check, false when its pages are
    // damaged; throws BackendException when it cannot be read now (locked, say).
    static bool quickCheck(sqlite3* db);

private:
    void close();
    sqlite3* db = nullptr;
    int depth = 0;
};
