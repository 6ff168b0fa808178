/*
 * Runs the server scripts: run() finds a handler by name in a map the constructor fills, and the
 * handler checks its parameters before it touches a store. Gem scripts change the balance through
 * AccountStore and keep their own tables of past grants and spent keys, which decide whether a
 * later call is limited or merely answered again. Group and character scripts pass to SocialStore,
 * where a join also depends on the level the account last published.
 */
#include "platform/backend/ServerScripts.h"

#include <cmath>

#include "platform/backend/AccountStore.h"
#include "platform/backend/Backend.h"
#include "platform/backend/BackendChecks.h"
#include "platform/backend/BackendException.h"
#include "platform/backend/BackendStore.h"
#include "platform/backend/SocialStore.h"
#include "platform/backend/StoreQuery.h"
#include "platform/clock/Clock.h"

using nlohmann::json;

// Without `countsGems` the window limits the number of grants: 30 pickups of 100 allow 3000 gems
// an hour. With it the gems are summed, so "offerwall" may split its 1000 over many small grants.
const std::vector<ServerScripts::GrantRule>& ServerScripts::grantRules() {
    static const std::vector<GrantRule> rules = {
        {"gemPickup", 100, 30, 3'600'000, false},
        {"firstAscension", 9000, 1, 0, false},
        {"crossPromotion", 500, 1, 4 * 3'600'000, false},
        {"offerwall", 1000, 1000, 120'000, true},
    };
    return rules;
}

ServerScripts::ServerScripts(BackendStore& db, AccountStore& accounts, SocialStore& social,
                             const Clock& clock)
    : db(db), accounts(accounts), clock(clock) {
    db.execute(
        "CREATE TABLE IF NOT EXISTS gem_grants (account TEXT NOT NULL, reason TEXT NOT NULL,"
        " amount BIGINT NOT NULL, time BIGINT NOT NULL);"
        "CREATE TABLE IF NOT EXISTS spent_keys (account TEXT NOT NULL, spend_key TEXT NOT NULL,"
        " balance BIGINT NOT NULL, time BIGINT NOT NULL, PRIMARY KEY (account, spend_key));");
    // The handlers hold `this` and a reference to `social`, which is not kept as a member. So
    // `social` must outlive this object, and a copy of this object would carry handlers that still
    // call into the first one.
    handlers["grantGems"] = [this](const std::string& account, const json& params) {
        return grantGems(account, params);
    };
    handlers["spendGems"] = [this](const std::string& account, const json& params) {
        return spendGems(account, params);
    };
    handlers["grantCharacters"] = [&social](const std::string& account, const json&) {
        return social.grantCharacters(account,
                                      {"Warrior", "Healer", "Archer", "Paladin", "Assassin", "Necro"});
    };
    handlers["addToSharedGroup"] = [&social](const std::string& account, const json& params) {
        std::string id = groupId(params);
        std::optional<int64_t> published = social.publishedLevel(account);
        // Compared as text after one leading "r" is dropped: with level 12 published, "12" and
        // "r12" may be joined, "13" may not. An account that has published nothing can join no
        // group.
        if (!published || std::to_string(*published) != (id[0] == 'r' ? id.substr(1) : id))
            throw BackendException(Backend::ERROR_NOT_ALLOWED,
                                   "groupId: only the group of the level last published (" +
                                       (published ? std::to_string(*published) : std::string("none")) +
                                       ") may be joined");
        social.join(id, account);
        return json::object();
    };
    // Leaving has no check of the level, so an account can still leave the group of an earlier
    // level after publishing a new one.
    handlers["removeFromSharedGroup"] = [&social](const std::string& account, const json& params) {
        social.leave(groupId(params), account);
        return json::object();
    };
}

json ServerScripts::spendGems(const std::string& account, const json& params) {
    // Must come first: amount() also refuses parameters that are not a record, which the lookups
    // of "key" below rely on.
    int64_t gems = amount(params);
    if (!params.contains("key"))
        return json{{"amount", accounts.subtract(account, Backend::CURRENCY_GEMS, gems)}};
    if (!params["key"].is_string()) BackendChecks::refuse("key", "must be a text");
    std::string key = params["key"].get<std::string>();
    BackendChecks::text(key, "key", 64);
    // A spend sent again with its key (a retry, a doubled tap) is answered as the first was.
    db.lock("account:" + account);
    // Only account and key are matched, not the amount, so each new spend needs a new key. The
    // answer is the balance stored then: if 500 less 200 gave 300, the repeat says 300 even when
    // the balance has moved since.
    StoreQuery done(db, "SELECT balance FROM spent_keys WHERE account = ?1 AND spend_key = ?2");
    if (done.bind(1, account).bind(2, key).step()) return json{{"amount", done.integer(0)}};
    // Subtracted before the key is stored, so a spend refused for a low balance leaves no key
    // behind and may be tried again with the same one.
    int64_t balance = accounts.subtract(account, Backend::CURRENCY_GEMS, gems);
    StoreQuery(db, "INSERT INTO spent_keys (account, spend_key, balance, time) VALUES (?1, ?2, ?3, ?4)")
        .bind(1, account)
        .bind(2, key)
        .bind(3, balance)
        .bind(4, clock.nowMs())
        .run();
    return json{{"amount", balance}};
}

json ServerScripts::grantGems(const std::string& account, const json& params) {
    int64_t gems = amount(params);
    if (!params.contains("reason") || !params["reason"].is_string())
        throw BackendException(Backend::ERROR_NOT_ALLOWED,
                               "reason: gems are granted only for a known reason");
    std::string reason = params["reason"].get<std::string>();
    const GrantRule* rule = nullptr;
    for (const GrantRule& r : grantRules())
        if (reason == r.reason) rule = &r;
    if (!rule)
        throw BackendException(Backend::ERROR_NOT_ALLOWED,
                               "reason: gems are granted only for a known reason");
    if (gems > rule->mostAGrant)
        BackendChecks::refuse("amount", "at most " + std::to_string(rule->mostAGrant) + " for " + reason);
    int64_t now = clock.nowMs();
    db.lock("account:" + account);
    // A window of 0 switches the time condition off, so every past grant counts. A grant exactly
    // `windowMs` old has left the window. COALESCE turns the NULL that SUM gives without rows into
    // 0.
    auto past = StoreQuery(
        db,
        "SELECT COUNT(*), COALESCE(SUM(amount), 0) FROM gem_grants WHERE account = ?1 AND reason = ?2"
        " AND (?3 = 0 OR time > ?4)");
    past.bind(1, account).bind(2, reason).bind(3, rule->windowMs).bind(4, now - rule->windowMs).step();
    // Counts this grant as well, before it is made: after 30 pickups the next is 31 and refused;
    // after 600 offerwall gems, 400 more pass but 500 make 1100 and are refused.
    int64_t used = rule->countsGems ? past.integer(1) + gems : past.integer(0) + 1;
    if (used > rule->mostInWindow)
        throw BackendException(Backend::ERROR_NOT_ALLOWED, "reason: the limit of " + reason + " is reached");
    // Recorded only after the add succeeds, so a grant refused there does not use up the limit.
    int64_t balance = accounts.add(account, Backend::CURRENCY_GEMS, gems);
    StoreQuery(db, "INSERT INTO gem_grants (account, reason, amount, time) VALUES (?1, ?2, ?3, ?4)")
        .bind(1, account)
        .bind(2, reason)
        .bind(3, gems)
        .bind(4, now)
        .run();
    return json{{"amount", balance}};
}

json ServerScripts::run(const std::string& name, const std::string& account, const json& params) {
    auto it = handlers.find(name);
    if (it == handlers.end())
        throw BackendException(Backend::ERROR_NOT_FOUND, "no server script named " + name);
    return it->second(account, params);
}

// Accepts a number written with a fraction part if it is whole: 5.0 gives 5, 2.5 is refused. Zero
// passes.
int64_t ServerScripts::amount(const json& params) {
    if (!params.is_object() || !params.contains("amount") || !params["amount"].is_number())
        BackendChecks::refuse("amount", "must be a whole number");
    double real = params["amount"].get<double>();
    // Infinity equals its own floor, so it needs the test of its own.
    if (!std::isfinite(real) || real != std::floor(real))
        BackendChecks::refuse("amount", "must be a whole number");
    // The range is checked before the cast, since casting a double that int64_t cannot hold is
    // undefined.
    if (real < 0 || real > static_cast<double>(MAX_AMOUNT))
        BackendChecks::refuse("amount", "must be 0 to " + std::to_string(MAX_AMOUNT));
    return static_cast<int64_t>(real);
}

std::string ServerScripts::groupId(const json& params) {
    if (!params.is_object() || !params.contains("groupId") || !params["groupId"].is_string())
        BackendChecks::refuse("groupId", "must be a text");
    std::string id = params["groupId"].get<std::string>();
    BackendChecks::text(id, "groupId", 64);
    BackendChecks::groupId(id);
    return id;
}
