#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <variant>
#include <vector>

// The database under the back end's rules: SQLite in the game, PostgreSQL on the server.
// Both take the same statements: parameters are numbered ?1, ?2, ... and always bound,
// never written into the SQL text. Failures throw BackendException.
class BackendStore {
public:
    using Value = std::variant<std::string, int64_t>;
    // A row's columns as text (integers in decimal); nullopt for SQL NULL.
    using Row = std::vector<std::optional<std::string>>;

    virtual ~BackendStore() = default;
    // Runs fixed SQL written in the code (schema); never text from outside.
    virtual void execute(const char* fixedSql) = 0;
    // Runs one statement with its parameters and gives every row it returns.
    virtual std::vector<Row> query(const char* sql, const std::vector<Value>& params) = 0;
    // Runs the work in one transaction, rolled back when it throws; a transaction inside
    // another is a part of it, undone alone when its work throws.
    virtual void transaction(const std::function<void()>& work) = 0;
    // Holds a lock of this name until the outermost transaction ends, so that calls that
    // read and then write the same thing (a balance, a group) run one after another.
    virtual void lock(const std::string& name) = 0;
};
