/*
 * Runs SQL for the back end over one libpqxx connection, keeping a stack of open transactions
 * whose last element takes the statements. execute() and query() open a transaction of their own
 * when none is open, so they get the same retries as work passed to transaction(). A conflict
 * travels up to the outermost transaction(), which runs the whole work again. Other database
 * errors go through fail(), which turns them into a BackendException and, when the connection is
 * gone, sets a mark that makes later transactions fail at once.
 */
#include "PostgresDatabase.h"

#include <pqxx/pqxx>

#include "platform/backend/Backend.h"
#include "platform/backend/BackendException.h"
#include "platform/backend/BackendService.h"
#include "platform/backend/StoreQuery.h"

namespace {

constexpr int TRIES = 5;
// The lock under which a server migrates the schema.
constexpr const char* MIGRATION_LOCK = "quillmere schema";

bool isConflict(const pqxx::sql_error& e) {
    return e.sqlstate() == "40001" || e.sqlstate() == "40P01";
}

}  // namespace

struct PostgresDatabase::Link {
    explicit Link(const std::string& uri) : connection(uri) {}
    pqxx::dbtransaction& current() {
        if (open.empty())
            throw BackendException(Backend::ERROR_SERVICE_UNAVAILABLE, "store failure: no transaction");
        return *open.back();
    }
    pqxx::connection connection;
    // Declared after the connection and so destroyed before it: a pqxx transaction must not
    // outlive its connection.
    std::vector<std::unique_ptr<pqxx::dbtransaction>> open;
};

PostgresDatabase::PostgresDatabase(const std::string& uri) {
    try {
        link = std::make_unique<Link>(uri);
        // Outside a transaction block the SET lasts for the whole session. The object ends with
        // this scope, which frees the connection for the next transaction, as pqxx allows one at a
        // time.
        pqxx::nontransaction quiet(link->connection);
        quiet.exec("SET client_min_messages TO warning");
    } catch (const std::exception& e) {
        throw BackendException(Backend::ERROR_SERVICE_UNAVAILABLE,
                               std::string("cannot reach the database: ") + e.what());
    }
}

PostgresDatabase::~PostgresDatabase() {
    if (link) link->open.clear();
}

std::string PostgresDatabase::dialect(const char* sql) {
    std::string out;
    // "id = ?1" becomes "id = $1"; a question mark without a digit after it stays.
    for (const char* c = sql; *c; ++c) out += (*c == '?' && c[1] >= '0' && c[1] <= '9') ? '$' : *c;
    return out;
}

void PostgresDatabase::fail(const std::exception& e) {
    // in_doubt_error means the connection went during a commit, so nobody knows whether the work
    // was stored; it is therefore not run again.
    if (dynamic_cast<const pqxx::broken_connection*>(&e) || dynamic_cast<const pqxx::in_doubt_error*>(&e)) {
        lost = true;
        throw BackendException(Backend::ERROR_SERVICE_UNAVAILABLE, "the database connection was lost");
    }
    if (!link || !link->connection.is_open()) lost = true;
    throw BackendException(Backend::ERROR_SERVICE_UNAVAILABLE, std::string("store failure: ") + e.what());
}

void PostgresDatabase::execute(const char* fixedSql) {
    if (link->open.empty()) {
        transaction([&] { execute(fixedSql); });
        return;
    }
    try {
        // Without parameters, one string may hold several statements separated by semicolons,
        // which migrate() relies on.
        link->current().exec(fixedSql);
    } catch (const pqxx::sql_error& e) {
        // Stays a pqxx error so that transaction() can read its SQLSTATE and retry; fail() would
        // hide it.
        if (isConflict(e)) throw;
        fail(e);
    } catch (const pqxx::failure& e) {
        fail(e);
    }
}

std::vector<BackendStore::Row> PostgresDatabase::query(const char* sql, const std::vector<Value>& params) {
    if (link->open.empty()) {
        std::vector<Row> rows;
        transaction([&] { rows = query(sql, params); });
        return rows;
    }
    std::vector<std::string> texts;
    texts.reserve(params.size());
    // Integers travel as text too, 42 as "42"; PostgreSQL takes each parameter's type from the
    // statement.
    for (const Value& value : params)
        texts.push_back(std::holds_alternative<std::string>(value)
                            ? std::get<std::string>(value)
                            : std::to_string(std::get<int64_t>(value)));
    try {
        pqxx::result result =
            link->current().exec_params(dialect(sql), pqxx::prepare::make_dynamic_params(texts));
        std::vector<Row> rows;
        rows.reserve(result.size());
        for (const auto& row : result) {
            Row out(row.size());
            for (pqxx::row::size_type c = 0; c < row.size(); ++c)
                if (!row[c].is_null()) out[c] = std::string(row[c].c_str(), row[c].size());
            rows.push_back(std::move(out));
        }
        return rows;
    } catch (const pqxx::sql_error& e) {
        if (isConflict(e)) throw;
        fail(e);
    } catch (const pqxx::failure& e) {
        fail(e);
    }
}

void PostgresDatabase::runOnce(const std::function<void()>& work) {
    auto& open = link->open;
    // The first level is a real transaction and deeper ones are savepoints: with one open, the
    // next is named nested1.
    if (open.empty())
        open.push_back(std::make_unique<pqxx::work>(link->connection));
    else
        open.push_back(
            std::make_unique<pqxx::subtransaction>(*open.back(), "nested" + std::to_string(open.size())));
    try {
        work();
        open.back()->commit();
    } catch (...) {
        // Destroying an uncommitted transaction rolls it back, here this level only.
        open.pop_back();
        throw;
    }
    open.pop_back();
}

void PostgresDatabase::transaction(const std::function<void()>& work) {
    if (lost) throw BackendException(Backend::ERROR_SERVICE_UNAVAILABLE, "the database connection was lost");
    // A nested conflict is not retried here, because the outer work has to run again as well.
    if (!link->open.empty()) {
        runOnce(work);
        return;
    }
    // The work can run up to TRIES times, so it must set its captured results afresh and not add
    // to them, as query() does with rows.
    for (int attempt = 1;; ++attempt) {
        try {
            runOnce(work);
            return;
        } catch (const pqxx::sql_error& e) {
            if (!isConflict(e) || attempt == TRIES) fail(e);
        } catch (const pqxx::failure& e) {
            fail(e);
        }
    }
}

// The lock ends with the transaction, so call this inside transaction(); alone, it would be let go
// as soon as its own statement commits.
void PostgresDatabase::lock(const std::string& name) {
    StoreQuery(*this, "SELECT pg_advisory_xact_lock(hashtextextended(?1, 0))").bind(1, name).run();
}

void PostgresDatabase::migrate(const Clock& clock) {
    transaction([&] {
        // Taken before the version is read: a second server waits here, then finds the new version
        // and leaves.
        lock(MIGRATION_LOCK);
        execute("CREATE TABLE IF NOT EXISTS schema_version (version BIGINT NOT NULL)");
        StoreQuery found(*this, "SELECT COALESCE(MAX(version), 0) FROM schema_version");
        found.step();
        // An empty table gives 0, which is below SCHEMA_VERSION, so a new database goes on to the
        // steps below.
        if (found.integer(0) >= SCHEMA_VERSION) return;
        // Version 1: the rules' tables (made by the service), the characters in the order
        // they were made, and the server's sessions.
        execute(
            "CREATE TABLE IF NOT EXISTS characters (rowid BIGSERIAL, id TEXT PRIMARY KEY, account TEXT NOT "
            "NULL,"
            " name TEXT NOT NULL);"
            "CREATE INDEX IF NOT EXISTS characters_account ON characters (account);"
            "CREATE TABLE IF NOT EXISTS sessions (digest TEXT PRIMARY KEY, account TEXT NOT NULL,"
            " expires BIGINT NOT NULL);"
            "CREATE INDEX IF NOT EXISTS sessions_expires ON sessions (expires);");
        // Constructed for its effect: it makes the tables that the next indexes are built on, so
        // it must come first.
        BackendService tables(*this, clock);
        execute(
            "CREATE INDEX IF NOT EXISTS statistics_board ON statistics (name, value DESC, updated, account);"
            "CREATE INDEX IF NOT EXISTS gem_grants_account ON gem_grants (account, reason, time);"
            "CREATE INDEX IF NOT EXISTS player_events_account ON player_events (account);");
        // Keeps the table at one row.
        execute("DELETE FROM schema_version");
        StoreQuery(*this, "INSERT INTO schema_version (version) VALUES (?1)").bind(1, SCHEMA_VERSION).run();
    });
}
