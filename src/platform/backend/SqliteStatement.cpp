/*
 * Wraps a statement from prepare to finalize: values are bound, step() moves through the rows, and
 * the column readers look at the current row. Result codes of prepare, bind and step pass through
 * check(), which turns failures into exceptions.
 */
#include "platform/backend/SqliteStatement.h"

#include <sqlite3.h>

#include "platform/backend/Backend.h"
#include "platform/backend/BackendException.h"
#include "platform/backend/Utf8Text.h"

SqliteStatement::SqliteStatement(sqlite3* db, const char* sql) : db(db) {
    check(sqlite3_prepare_v2(db, sql, -1, &statement, nullptr), "prepare");
}

SqliteStatement::~SqliteStatement() {
    sqlite3_finalize(statement);
}

void SqliteStatement::check(int result, const char* what) const {
    // ROW and DONE are ordinary outcomes of a step, not errors.
    if (result == SQLITE_OK || result == SQLITE_ROW || result == SQLITE_DONE) return;
    throw BackendException(Backend::ERROR_SERVICE_UNAVAILABLE,
                           std::string("store failure (") + what + "): " + sqlite3_errmsg(db));
}

SqliteStatement& SqliteStatement::bind(int index, const std::string& value) {
    // SQLITE_TRANSIENT makes SQLite copy the bytes, so the caller's string may go away before the
    // step. The explicit length keeps embedded zero bytes.
    check(sqlite3_bind_text(statement, index, value.data(), static_cast<int>(value.size()), SQLITE_TRANSIENT),
          "bind");
    return *this;
}

SqliteStatement& SqliteStatement::bind(int index, int64_t value) {
    check(sqlite3_bind_int64(statement, index, value), "bind");
    return *this;
}

bool SqliteStatement::step() {
    int result = sqlite3_step(statement);
    check(result, "step");
    return result == SQLITE_ROW;
}

void SqliteStatement::run() {
    while (step()) {
    }
}

std::string SqliteStatement::text(int column) const {
    const unsigned char* value = sqlite3_column_text(statement, column);
    // Asked after the text call, which may convert the value, so the size is that of the UTF-8
    // form.
    int size = sqlite3_column_bytes(statement, column);
    if (!value) return std::string();
    return Utf8Text::repaired(std::string_view(reinterpret_cast<const char*>(value), size));
}

int64_t SqliteStatement::integer(int column) const {
    return sqlite3_column_int64(statement, column);
}

bool SqliteStatement::isNull(int column) const {
    return sqlite3_column_type(statement, column) == SQLITE_NULL;
}

int SqliteStatement::columns() const {
    return sqlite3_column_count(statement);
}
