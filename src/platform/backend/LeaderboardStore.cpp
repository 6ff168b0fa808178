/*
 * Stores one row per account and statistic and works out positions at query time, so no rank has
 * to be kept up to date. update() writes the rows, after checkRise() for the arena statistic;
 * top() and around() choose a window of positions, entries() reads it and board() adds the
 * version. Positions count from 0, and the rows' change times serve both to order ties and to
 * limit the arena's rise.
 */
#include "platform/backend/LeaderboardStore.h"

#include <algorithm>

#include "platform/backend/AccountStore.h"
#include "platform/backend/Backend.h"
#include "platform/backend/BackendException.h"
#include "platform/backend/BackendStore.h"
#include "platform/backend/StoreQuery.h"
#include "platform/clock/Clock.h"

using nlohmann::json;

namespace {

// The account id as last sort key leaves no two rows equal, so positions are unique and windows do
// not overlap. Values 9 (changed at 100), 9 (changed at 50) and 7 get positions 1, 0 and 2.
const char* RANKED =
    "WITH ranked AS (SELECT s.account AS account, s.value AS value, a.display_name AS name,"
    " ROW_NUMBER() OVER (ORDER BY s.value DESC, s.updated ASC, s.account ASC) - 1 AS position"
    " FROM statistics s JOIN accounts a ON a.id = s.account WHERE s.name = ?1) ";

}  // namespace

LeaderboardStore::LeaderboardStore(BackendStore& db, AccountStore& accounts, const Clock& clock)
    : db(db), accounts(accounts), clock(clock) {
    // The primary keys are also what the ON CONFLICT clauses below rely on.
    db.execute(
        "CREATE TABLE IF NOT EXISTS statistics (account TEXT NOT NULL, name TEXT NOT NULL,"
        " value BIGINT NOT NULL, updated BIGINT NOT NULL, PRIMARY KEY (account, name));"
        "CREATE TABLE IF NOT EXISTS statistic_versions (name TEXT PRIMARY KEY, version BIGINT NOT NULL);");
}

int64_t LeaderboardStore::version(const std::string& name) {
    auto query = StoreQuery(db, "SELECT version FROM statistic_versions WHERE name = ?1");
    // A statistic that was never reset has no row and answers 0.
    return query.bind(1, name).step() ? std::max<int64_t>(0, query.integer(0)) : 0;
}

void LeaderboardStore::reset(const std::string& name) {
    // With the rows gone, checkRise() finds no last value, so the first arena wave after a reset
    // is taken whatever it is.
    StoreQuery(db, "DELETE FROM statistics WHERE name = ?1").bind(1, name).run();
    StoreQuery(db,
               "INSERT INTO statistic_versions (name, version) VALUES (?1, 1)"
               " ON CONFLICT (name) DO UPDATE SET version = statistic_versions.version + 1")
        .bind(1, name)
        .run();
}

void LeaderboardStore::checkRise(const std::string& account, const std::string& name, int64_t value) {
    StoreQuery last(db, "SELECT value, updated FROM statistics WHERE account = ?1 AND name = ?2");
    if (!last.bind(1, account).bind(2, name).step()) return;
    int64_t now = clock.nowMs();
    // Days are whole multiples of DAY_MS, so a new one begins at midnight UTC, not 24 hours after
    // the last change.
    int64_t since = last.integer(1);
    // A lower value, or the first of a new day (server time), is always taken.
    if (value <= last.integer(0) || now / DAY_MS != since / DAY_MS) return;
    // Whole steps only: a value of 12 changed 35 s ago may rise to 12 + 3 = 15, and 16 is refused.
    // A clock that went backwards counts as no time passed, not as a negative allowance.
    int64_t most = last.integer(0) + std::max<int64_t>(0, now - since) / ARENA_WAVE_RISE_MS;
    if (value > most)
        throw BackendException(Backend::ERROR_NOT_ALLOWED, "value: " + name + " rises by at most 1 every " +
                                                               std::to_string(ARENA_WAVE_RISE_MS / 1000) +
                                                               " s (now at most " + std::to_string(most) +
                                                               ")");
}

void LeaderboardStore::update(const std::string& account, const std::string& name, int64_t value) {
    // Taken before checkRise() reads the old value, because that read and the write below belong
    // together. Sending an unchanged value keeps its old time, so it does not use up the rise
    // gathered since.
    db.lock("account:" + account);
    if (name == ARENA_WAVE) checkRise(account, name, value);
    // The time is that of the value's last change: it orders equal values by who reached
    // them first.
    StoreQuery(
        db,
        "INSERT INTO statistics (account, name, value, updated) VALUES (?1, ?2, ?3, ?4)"
        " ON CONFLICT (account, name) DO UPDATE SET value = excluded.value, updated ="
        " CASE WHEN statistics.value = excluded.value THEN statistics.updated ELSE excluded.updated END")
        .bind(1, account)
        .bind(2, name)
        .bind(3, value)
        .bind(4, clock.nowMs())
        .run();
}

// Expects start and count to be 0 or more, which its callers see to: SQLite takes a negative LIMIT
// as no limit at all.
json LeaderboardStore::entries(const std::string& name, int64_t start, int64_t count) {
    std::string sql = std::string(RANKED) +
                      "SELECT account, value, name, position FROM ranked WHERE position >= ?2"
                      " ORDER BY position LIMIT ?3";
    auto query = StoreQuery(db, sql.c_str());
    query.bind(1, name).bind(2, start).bind(3, count);
    json list = json::array();
    while (query.step())
        list.push_back({{"accountId", query.text(0)},
                        {"value", query.integer(1)},
                        {"displayName", query.text(2)},
                        {"position", query.integer(3)}});
    return list;
}

json LeaderboardStore::board(const std::string& name, json list) {
    return {{"entries", std::move(list)}, {"version", version(name)}};
}

json LeaderboardStore::top(const std::string& name, int startPosition, int maxCount) {
    return board(name, entries(name, std::max(0, startPosition), std::max(0, maxCount)));
}

json LeaderboardStore::around(const std::string& account, const std::string& name, int maxCount) {
    // Needed for 0 too: a player without a value would otherwise still be added below, giving one
    // entry where none was asked for.
    if (maxCount <= 0) return board(name, json::array());
    std::string sql = std::string(RANKED) + "SELECT position FROM ranked WHERE account = ?2";
    auto find = StoreQuery(db, sql.c_str());
    find.bind(1, name).bind(2, account);
    // For maxCount 5 this is 2: a player at position 7 gets 5 to 9, and one at position 1 gets 0
    // to 4, as the start stops at 0. An even count puts the extra place below the player.
    int64_t before = (maxCount - 1) / 2;
    if (find.step()) {
        int64_t position = find.integer(0);
        int64_t start = std::max<int64_t>(0, position - before);
        return board(name, entries(name, start, maxCount));
    }
    auto count = StoreQuery(db, "SELECT COUNT(*) FROM statistics WHERE name = ?1");
    count.bind(1, name).step();
    // The number of rows is the position just after the last one. With 10 rows and maxCount 5 the
    // list holds positions 8 and 9, then the player at 10; on an empty board the player stands
    // alone at 0. This entry is made for the answer and not stored.
    int64_t position = count.integer(0);
    int64_t start = std::max<int64_t>(0, position - before);
    json list = entries(name, start, position - start);
    list.push_back({{"accountId", account},
                    {"value", 0},
                    {"displayName", accounts.displayName(account)},
                    {"position", position}});
    return board(name, std::move(list));
}
