#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/backend/BackendStore.h"

class Clock;

// One connection to the server's PostgreSQL database, under the back end's rules. Every
// statement goes with its parameters bound ($1, $2, ... in place of ?1, ?2, ...). A
// transaction that PostgreSQL ends for a deadlock or a conflict is run again, a few times;
// a lock is an advisory lock held until the transaction ends. A lost connection answers
// ERROR_SERVICE_UNAVAILABLE and marks the object broken, for the pool to replace it.
class PostgresDatabase : public BackendStore {
public:
    static constexpr int SCHEMA_VERSION = 1;

    // Throws BackendException (ERROR_SERVICE_UNAVAILABLE) when it cannot connect.
    explicit PostgresDatabase(const std::string& uri);
    ~PostgresDatabase() override;
    PostgresDatabase(const PostgresDatabase&) = delete;
    PostgresDatabase& operator=(const PostgresDatabase&) = delete;

    void execute(const char* fixedSql) override;
    std::vector<Row> query(const char* sql, const std::vector<Value>& params) override;
    void transaction(const std::function<void()>& work) override;
    void lock(const std::string& name) override;

    // Brings the schema to SCHEMA_VERSION, one server at a time; the tables the rules make
    // for themselves are made by the BackendService built here.
    void migrate(const Clock& clock);
    bool broken() const { return lost; }

    // ?1, ?2, ... as $1, $2, ...
    static std::string dialect(const char* sql);

private:
    // The connection and its open transactions, the outermost first.
    struct Link;
    [[noreturn]] void fail(const std::exception& e);
    void runOnce(const std::function<void()>& work);
    std::unique_ptr<Link> link;
    bool lost = false;
};
