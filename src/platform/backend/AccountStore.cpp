/*
 * Keeps accounts and what belongs to them as database rows, reached through short StoreQuery
 * statements on tables that the constructor makes. Work that reads before it writes (login,
 * updatePlayerData, add, subtract) runs in a transaction and takes a named lock before its first
 * read, so the decision still holds when the write happens. Logins lock on the digest of the login
 * id; data and balance changes share one lock per account. Refusals leave as a BackendException,
 * and results leave the transaction's lambda through captured local variables.
 */
#include "platform/backend/AccountStore.h"

#include <algorithm>

#include "platform/RandomId.h"
#include "platform/Sha256.h"
#include "platform/backend/Backend.h"
#include "platform/backend/BackendException.h"
#include "platform/backend/BackendStore.h"
#include "platform/backend/StoreQuery.h"
#include "platform/clock/Clock.h"

using nlohmann::json;

// Each statement has IF NOT EXISTS, so opening an existing store keeps its tables and rows. For
// the same reason, a column added to one of these texts does not reach a table that already
// exists.
AccountStore::AccountStore(BackendStore& db, const Clock& clock) : db(db), clock(clock) {
    db.execute(
        "CREATE TABLE IF NOT EXISTS accounts (id TEXT PRIMARY KEY, title TEXT NOT NULL,"
        " display_name TEXT NOT NULL DEFAULT '', created BIGINT NOT NULL);"
        "CREATE TABLE IF NOT EXISTS logins (title TEXT NOT NULL, kind TEXT NOT NULL, login_id TEXT NOT NULL,"
        " account TEXT NOT NULL, PRIMARY KEY (title, kind, login_id));"
        "CREATE TABLE IF NOT EXISTS player_data (account TEXT NOT NULL, key TEXT NOT NULL, value TEXT NOT "
        "NULL,"
        " PRIMARY KEY (account, key));"
        "CREATE TABLE IF NOT EXISTS player_events (account TEXT NOT NULL, name TEXT NOT NULL, body TEXT NOT "
        "NULL,"
        " time BIGINT NOT NULL);"
        "CREATE TABLE IF NOT EXISTS currencies (account TEXT NOT NULL, code TEXT NOT NULL,"
        " balance BIGINT NOT NULL, PRIMARY KEY (account, code));"
        "CREATE TABLE IF NOT EXISTS login_secrets (title TEXT NOT NULL, kind TEXT NOT NULL, login_id TEXT "
        "NOT NULL,"
        " salt TEXT NOT NULL, digest TEXT NOT NULL, PRIMARY KEY (title, kind, login_id));"
        "CREATE TABLE IF NOT EXISTS player_data_versions (account TEXT PRIMARY KEY, version BIGINT NOT "
        "NULL);");
}

// Gives the account with false when a login row is found, or a new account with true. The order is
// lock, secret, lookup, creation.
std::pair<std::string, bool> AccountStore::login(const std::string& titleId, const std::string& kind,
                                                 const std::string& clearId, bool create,
                                                 const std::string* secret) {
    std::pair<std::string, bool> answer;
    // A login id is a secret of its device: the store keeps only its digest. A store that
    // kept it in the clear has it replaced by the digest at its next login.
    const std::string loginId = "sha256:" + Sha256::hex(clearId);
    db.transaction([&] {
        // Without the lock ahead of the first read, two first logins with the same id could both
        // find no row and both go on to make an account, and the second login row would then break
        // the primary key.
        db.lock("login:" + loginId);
        // Comes before the lookup, so a refused secret ends the login before a login row is
        // rewritten or an account made.
        checkSecret(titleId, kind, loginId, secret);
        for (const std::string* id : {&loginId, &clearId}) {
            auto find =
                StoreQuery(db, "SELECT account FROM logins WHERE title = ?1 AND kind = ?2 AND login_id = ?3");
            find.bind(1, titleId).bind(2, kind).bind(3, *id);
            if (!find.step()) continue;
            answer = {find.text(0), false};
            // Comparing addresses tells which form of the id matched; a row found by its digest
            // needs no rewrite.
            if (id == &clearId)
                StoreQuery(db,
                           "UPDATE logins SET login_id = ?1 WHERE title = ?2 AND kind = ?3 AND login_id = ?4")
                    .bind(1, loginId)
                    .bind(2, titleId)
                    .bind(3, kind)
                    .bind(4, clearId)
                    .run();
            // Leaves only the lambda; login still returns the answer set above.
            return;
        }
        if (!create) throw BackendException(Backend::ERROR_NOT_FOUND, "no account for this login");
        std::string account = createAccount(titleId);
        StoreQuery(db, "INSERT INTO logins (title, kind, login_id, account) VALUES (?1, ?2, ?3, ?4)")
            .bind(1, titleId)
            .bind(2, kind)
            .bind(3, loginId)
            .bind(4, account)
            .run();
        answer = {account, true};
    });
    return answer;
}

// Has three ways to pass: a kept secret that matches, no kept secret and none given, or no kept
// secret and a new one, which is then stored. Call it under login's lock, since it reads and then
// inserts.
void AccountStore::checkSecret(const std::string& titleId, const std::string& kind,
                               const std::string& loginId, const std::string* secret) {
    StoreQuery kept(
        db, "SELECT salt, digest FROM login_secrets WHERE title = ?1 AND kind = ?2 AND login_id = ?3");
    if (kept.bind(1, titleId).bind(2, kind).bind(3, loginId).step()) {
        // The null test must stay first, as the right side dereferences the pointer. Salt before
        // secret is the order used when the digest was stored; changing it in one place would
        // refuse every secret already kept.
        if (!secret || Sha256::hex(kept.text(0) + *secret) != kept.text(1))
            throw BackendException(Backend::ERROR_NOT_ALLOWED,
                                   "secret: this id belongs to another installation");
        return;
    }
    if (!secret) return;
    // The first installation that logs in with a secret claims the id; the store keeps only
    // a salted digest of the secret.
    std::string salt = RandomId::hex(32);
    // The salt is stored beside the digest because the check above needs it again. A new salt for
    // each claim makes equal secrets give different digests.
    StoreQuery(db,
               "INSERT INTO login_secrets (title, kind, login_id, salt, digest) VALUES (?1, ?2, ?3, ?4, ?5)")
        .bind(1, titleId)
        .bind(2, kind)
        .bind(3, loginId)
        .bind(4, salt)
        .bind(5, Sha256::hex(salt + *secret))
        .run();
}

// Draws ids until one is not in use. Logins with different ids hold different locks, so the
// primary key of accounts is what finally rules out a duplicate.
std::string AccountStore::createAccount(const std::string& titleId) {
    for (;;) {
        std::string id = RandomId::hex(16, true);
        auto taken = StoreQuery(db, "SELECT 1 FROM accounts WHERE id = ?1");
        if (taken.bind(1, id).step()) continue;
        // display_name is not listed and starts as the empty text from the table's default.
        StoreQuery(db, "INSERT INTO accounts (id, title, created) VALUES (?1, ?2, ?3)")
            .bind(1, id)
            .bind(2, titleId)
            .bind(3, clock.nowMs())
            .run();
        return id;
    }
}

// An unknown account matches no row: nothing changes and no error is raised here.
void AccountStore::setDisplayName(const std::string& account, const std::string& name) {
    StoreQuery(db, "UPDATE accounts SET display_name = ?1 WHERE id = ?2")
        .bind(1, name)
        .bind(2, account)
        .run();
}

bool AccountStore::exists(const std::string& account) {
    return StoreQuery(db, "SELECT 1 FROM accounts WHERE id = ?1").bind(1, account).step();
}

// Empty both for an unknown account and for one without a name; exists() tells them apart.
std::string AccountStore::displayName(const std::string& account) {
    auto query = StoreQuery(db, "SELECT display_name FROM accounts WHERE id = ?1");
    return query.bind(1, account).step() ? query.text(0) : std::string();
}

json AccountStore::playerData(const std::string& account, const std::vector<std::string>& keys) {
    // Starting from an object makes an empty result {} rather than JSON null.
    json data = json::object();
    if (keys.empty()) {
        auto all = StoreQuery(db, "SELECT key, value FROM player_data WHERE account = ?1");
        all.bind(1, account);
        while (all.step()) data[all.text(0)] = all.text(1);
        return data;
    }
    // A key without a row is left out of the result, so callers must not expect an entry for each
    // key they asked for.
    for (const auto& key : keys) {
        auto one = StoreQuery(db, "SELECT value FROM player_data WHERE account = ?1 AND key = ?2");
        if (one.bind(1, account).bind(2, key).step()) data[key] = one.text(0);
    }
    return data;
}

// No row counts as version 0, so the first write stores version 1.
int64_t AccountStore::dataVersion(const std::string& account) {
    StoreQuery query(db, "SELECT version FROM player_data_versions WHERE account = ?1");
    return query.bind(1, account).step() ? query.integer(0) : 0;
}

// Without an expected version the write goes through whatever the current one is. With it, two
// writers that both read version 4 cannot both succeed: the first makes it 5, and the second is
// refused because 4 is no longer current.
int64_t AccountStore::updatePlayerData(const std::string& account, const json& data,
                                       std::optional<int64_t> expectedVersion) {
    int64_t version = 0;
    db.transaction([&] {
        db.lock("account:" + account);
        int64_t now = dataVersion(account);
        if (expectedVersion && *expectedVersion != now)
            throw BackendException(Backend::ERROR_NOT_ALLOWED,
                                   "version: the data was written since version " +
                                       std::to_string(*expectedVersion) + " (now " + std::to_string(now) +
                                       ")");
        // The version rises once per call, not per key, and also when the data is empty or only
        // removes keys that are not there.
        version = now + 1;
        StoreQuery(db,
                   "INSERT INTO player_data_versions (account, version) VALUES (?1, ?2)"
                   " ON CONFLICT (account) DO UPDATE SET version = excluded.version")
            .bind(1, account)
            .bind(2, version)
            .run();
        // Null deletes the key. Any other value must be a JSON string: get<std::string>() throws
        // the JSON library's type error for a number or an object, not a BackendException, so
        // callers check the values beforehand.
        for (const auto& [key, value] : data.items()) {
            if (value.is_null()) {
                StoreQuery(db, "DELETE FROM player_data WHERE account = ?1 AND key = ?2")
                    .bind(1, account)
                    .bind(2, key)
                    .run();
            } else {
                StoreQuery(db,
                           "INSERT INTO player_data (account, key, value) VALUES (?1, ?2, ?3)"
                           " ON CONFLICT (account, key) DO UPDATE SET value = excluded.value")
                    .bind(1, account)
                    .bind(2, key)
                    .bind(3, value.get<std::string>())
                    .run();
            }
        }
    });
    return version;
}

// The table has no primary key, so writing the same event twice keeps two rows.
void AccountStore::writeEvent(const std::string& account, const std::string& name, const std::string& body) {
    StoreQuery(db, "INSERT INTO player_events (account, name, body, time) VALUES (?1, ?2, ?3, ?4)")
        .bind(1, account)
        .bind(2, name)
        .bind(3, body)
        .bind(4, clock.nowMs())
        .run();
}

int64_t AccountStore::balance(const std::string& account, const std::string& currency) {
    auto query = StoreQuery(db, "SELECT balance FROM currencies WHERE account = ?1 AND code = ?2");
    // A currency the account never held has no row and reads as 0; add and subtract create the row
    // when they write.
    if (!query.bind(1, account).bind(2, currency).step()) return 0;
    int64_t balance = query.integer(0);
    // No rule of the store ever wrote a balance outside the range: the store is damaged, and
    // nothing is served or changed from it.
    if (balance < 0 || balance > MAX_BALANCE)
        throw BackendException(
            Backend::ERROR_SERVICE_UNAVAILABLE,
            "the store is damaged: a balance is outside 0 to " + std::to_string(MAX_BALANCE));
    return balance;
}

int64_t AccountStore::add(const std::string& account, const std::string& currency, int64_t amount) {
    int64_t result = 0;
    db.transaction([&] {
        // The same lock name as in updatePlayerData and subtract, so these changes to one account
        // take turns.
        db.lock("account:" + account);
        int64_t now = balance(account, currency);
        // Comparing with the room left avoids a sum that could overflow. At a balance of
        // 999,999,990 the room is 10: adding 10 passes and 11 is refused. balance() has already
        // checked the range, so the room is never negative.
        if (amount < 0 || amount > MAX_BALANCE - now)
            throw BackendException(Backend::ERROR_INVALID_REQUEST,
                                   "amount: the balance of " + std::to_string(now) + " " + currency +
                                       " would pass " + std::to_string(MAX_BALANCE));
        StoreQuery(db,
                   "INSERT INTO currencies (account, code, balance) VALUES (?1, ?2, ?3)"
                   " ON CONFLICT (account, code) DO UPDATE SET balance = excluded.balance")
            .bind(1, account)
            .bind(2, currency)
            .bind(3, now + amount)
            .run();
        result = now + amount;
    });
    return result;
}

int64_t AccountStore::subtract(const std::string& account, const std::string& currency, int64_t amount) {
    int64_t result = 0;
    db.transaction([&] {
        // Two subtractions of 30 from a balance of 50 must not both read 50; with the lock, the
        // second reads 20 and is refused.
        db.lock("account:" + account);
        int64_t now = balance(account, currency);
        if (now < amount)
            throw BackendException(
                Backend::ERROR_INSUFFICIENT_FUNDS,
                "balance " + std::to_string(now) + " " + currency + " is below " + std::to_string(amount));
        // Writes the finished balance, not a difference, so it is right only while the value read
        // above is still current, which the lock ensures.
        StoreQuery(db,
                   "INSERT INTO currencies (account, code, balance) VALUES (?1, ?2, ?3)"
                   " ON CONFLICT (account, code) DO UPDATE SET balance = excluded.balance")
            .bind(1, account)
            .bind(2, currency)
            .bind(3, now - amount)
            .run();
        result = now - amount;
    });
    return result;
}
