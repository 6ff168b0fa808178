/*
 * Stores characters with their public data, shared groups with their members and data, and the
 * level each account last published. Updates of character data feed that level, which the join
 * script reads through publishedLevel(). Changes to a group run in a transaction that first takes
 * the group's lock, so what they check still holds when they write. Membership is kept in two
 * places: the members table, and "member0", "member1" and so on in the group's data, which hold
 * account ids. join() and leave() change both, while createGroup(), addMembers() and
 * removeMembers() change only the table.
 */
#include "platform/backend/SocialStore.h"

#include <algorithm>
#include <charconv>

#include "platform/RandomId.h"
#include "platform/backend/Backend.h"
#include "platform/backend/BackendChecks.h"
#include "platform/backend/BackendException.h"
#include "platform/backend/BackendStore.h"
#include "platform/backend/StoreQuery.h"
#include "platform/clock/Clock.h"

using nlohmann::json;

SocialStore::SocialStore(BackendStore& db, const Clock& clock) : db(db), clock(clock) {
    // Safe to repeat on a filled database, as existing tables are kept. The "accounts" table that
    // requireAccounts() reads is not made here and must exist before that is called.
    db.execute(
        "CREATE TABLE IF NOT EXISTS characters (id TEXT PRIMARY KEY, account TEXT NOT NULL, name TEXT NOT "
        "NULL);"
        "CREATE TABLE IF NOT EXISTS character_data (character TEXT NOT NULL, key TEXT NOT NULL,"
        " value TEXT NOT NULL, PRIMARY KEY (character, key));"
        "CREATE TABLE IF NOT EXISTS shared_groups (id TEXT PRIMARY KEY, created BIGINT NOT NULL);"
        "CREATE TABLE IF NOT EXISTS shared_group_members (group_id TEXT NOT NULL, account TEXT NOT NULL,"
        " PRIMARY KEY (group_id, account));"
        "CREATE TABLE IF NOT EXISTS shared_group_data (group_id TEXT NOT NULL, key TEXT NOT NULL,"
        " value TEXT NOT NULL, updated BIGINT NOT NULL, PRIMARY KEY (group_id, key));"
        "CREATE TABLE IF NOT EXISTS published_levels (account TEXT PRIMARY KEY, level BIGINT NOT NULL);");
}

// The names matter only on the first call: an account that has any character gets no more, and the
// ones it has are returned whatever names are passed. The transaction makes a new set appear whole
// or not at all.
json SocialStore::grantCharacters(const std::string& account, const std::vector<std::string>& names) {
    db.transaction([&] {
        auto has = StoreQuery(db, "SELECT 1 FROM characters WHERE account = ?1");
        // Leaves only the lambda; the existing characters are still listed below.
        if (has.bind(1, account).step()) return;
        for (const auto& name : names)
            StoreQuery(db, "INSERT INTO characters (id, account, name) VALUES (?1, ?2, ?3)")
                .bind(1, RandomId::hex(16, true))
                .bind(2, account)
                .bind(3, name)
                .run();
    });
    json byName = json::object();
    for (const auto& character : listCharacters(account))
        byName[character["name"].get<std::string>()] = character["id"];
    return byName;
}

json SocialStore::listCharacters(const std::string& account) {
    // Ids are random, so rowid is what gives the order of making. Callers that match characters by
    // position, as setSeededCharacters() does, depend on it.
    auto query = StoreQuery(db, "SELECT id, name FROM characters WHERE account = ?1 ORDER BY rowid");
    query.bind(1, account);
    json list = json::array();
    while (query.step()) list.push_back({{"id", query.text(0)}, {"name", query.text(1)}});
    return list;
}

json SocialStore::characterData(const std::string& account, const std::string& characterId,
                                const std::vector<std::string>& keys) {
    // The account is part of the match, so a character of another account is answered just like
    // one that does not exist.
    auto owner = StoreQuery(db, "SELECT 1 FROM characters WHERE id = ?1 AND account = ?2");
    if (!owner.bind(1, characterId).bind(2, account).step())
        throw BackendException(Backend::ERROR_NOT_FOUND, "characterId: no such character");
    json data = json::object();
    auto query = StoreQuery(db, "SELECT key, value FROM character_data WHERE character = ?1");
    query.bind(1, characterId);
    while (query.step()) {
        std::string key = query.text(0);
        // No keys means all of them. A key asked for but not stored is left out of the answer
        // rather than given as null.
        if (keys.empty() || std::find(keys.begin(), keys.end(), key) != keys.end()) data[key] = query.text(1);
    }
    return data;
}

// Merges `data` into the stored record: a null removes its key, a text sets it, and keys not named
// stay. Other kinds of value make get<std::string>() throw, which is why numbers are passed as
// text.
void SocialStore::updateCharacterData(const std::string& owner, const std::string& characterId,
                                      const json& data) {
    auto find = StoreQuery(db, "SELECT account FROM characters WHERE id = ?1");
    if (!find.bind(1, characterId).step())
        throw BackendException(Backend::ERROR_NOT_FOUND, "characterId: no such character");
    if (find.text(0) != owner)
        throw BackendException(Backend::ERROR_NOT_ALLOWED, "characterId: not your character");
    // The level and the data are written in one transaction, so a failure on a later key does not
    // leave a new level beside old data.
    db.transaction([&] {
        // The level belongs to the account, not the character, so the last write wins: "12" for
        // one character and then "11" for another leaves 11. Removing the key with a null keeps
        // the level as it was.
        if (data.contains("ascension") && data["ascension"].is_string())
            notePublished(owner, data["ascension"]);
        for (const auto& [key, value] : data.items()) {
            if (value.is_null()) {
                StoreQuery(db, "DELETE FROM character_data WHERE character = ?1 AND key = ?2")
                    .bind(1, characterId)
                    .bind(2, key)
                    .run();
            } else {
                StoreQuery(db,
                           "INSERT INTO character_data (character, key, value) VALUES (?1, ?2, ?3)"
                           " ON CONFLICT (character, key) DO UPDATE SET value = excluded.value")
                    .bind(1, characterId)
                    .bind(2, key)
                    .bind(3, value.get<std::string>())
                    .run();
            }
        }
    });
}

// Takes a whole number from 0 to MAX_GROUP_NUMBER and silently ignores anything else, keeping the
// earlier level; the caller still stores the text as data.
void SocialStore::notePublished(const std::string& account, const std::string& ascension) {
    int level = 0;
    auto [end, error] = std::from_chars(ascension.data(), ascension.data() + ascension.size(), level);
    // from_chars stops at the first character that doesn't fit, so the end is compared too: "12a"
    // parses as 12 but ends early and is ignored. An empty text or one too large for an int gives
    // an error code.
    if (error != std::errc() || end != ascension.data() + ascension.size() || level < 0 ||
        level > BackendChecks::MAX_GROUP_NUMBER)
        return;
    StoreQuery(db,
               "INSERT INTO published_levels (account, level) VALUES (?1, ?2)"
               " ON CONFLICT (account) DO UPDATE SET level = excluded.level")
        .bind(1, account)
        .bind(2, level)
        .run();
}

// Gives nullopt for an account that never published, which differs from a published level of 0.
std::optional<int64_t> SocialStore::publishedLevel(const std::string& account) {
    StoreQuery query(db, "SELECT level FROM published_levels WHERE account = ?1");
    if (!query.bind(1, account).step()) return std::nullopt;
    return query.integer(0);
}

bool SocialStore::groupExists(const std::string& groupId) {
    return StoreQuery(db, "SELECT 1 FROM shared_groups WHERE id = ?1").bind(1, groupId).step();
}

bool SocialStore::isMember(const std::string& groupId, const std::string& account) {
    return StoreQuery(db, "SELECT 1 FROM shared_group_members WHERE group_id = ?1 AND account = ?2")
        .bind(1, groupId)
        .bind(2, account)
        .step();
}

// Adding a member twice changes nothing. The group's existence is not checked here; callers see to
// it first.
void SocialStore::insertMember(const std::string& groupId, const std::string& account) {
    StoreQuery(db,
               "INSERT INTO shared_group_members (group_id, account) VALUES (?1, ?2) ON CONFLICT DO NOTHING")
        .bind(1, groupId)
        .bind(2, account)
        .run();
}

// Stops at the first unknown id and names its position, such as "accountIds[2]" for the third.
// Callers run it before their first write.
void SocialStore::requireAccounts(const std::vector<std::string>& ids) {
    for (size_t i = 0; i < ids.size(); ++i)
        if (!StoreQuery(db, "SELECT 1 FROM accounts WHERE id = ?1").bind(1, ids[i]).step())
            BackendChecks::refuse("accountIds[" + std::to_string(i) + "]", "no such account");
}

void SocialStore::createGroup(const std::string& owner, const std::string& groupId) {
    db.transaction([&] {
        // Locked before the look for the group, so two calls making the same id cannot both find
        // it free.
        db.lock("group:" + groupId);
        if (groupExists(groupId)) BackendChecks::refuse("groupId", "the group exists");
        StoreQuery(db, "INSERT INTO shared_groups (id, created) VALUES (?1, ?2)")
            .bind(1, groupId)
            .bind(2, clock.nowMs())
            .run();
        // The owner has to be a member from the start, since addMembers() accepts only members as
        // callers.
        insertMember(groupId, owner);
    });
}

void SocialStore::addMembers(const std::string& caller, const std::string& groupId,
                             const std::vector<std::string>& ids) {
    // The checks run from group to caller to ids, so the caller learns of a missing group before a
    // missing membership. One unknown id adds nobody.
    db.transaction([&] {
        db.lock("group:" + groupId);
        if (!groupExists(groupId)) throw BackendException(Backend::ERROR_NOT_FOUND, "groupId: no such group");
        if (!isMember(groupId, caller))
            throw BackendException(Backend::ERROR_NOT_ALLOWED, "groupId: not a member");
        requireAccounts(ids);
        for (const auto& id : ids) insertMember(groupId, id);
    });
}

void SocialStore::removeMembers(const std::string& caller, const std::string& groupId,
                                const std::vector<std::string>& ids) {
    db.transaction([&] {
        db.lock("group:" + groupId);
        if (!groupExists(groupId)) throw BackendException(Backend::ERROR_NOT_FOUND, "groupId: no such group");
        if (!isMember(groupId, caller))
            throw BackendException(Backend::ERROR_NOT_ALLOWED, "groupId: not a member");
        requireAccounts(ids);
        // Membership was checked once above, so a caller may list itself anywhere among the ids.
        // An id that is not a member is passed over, and the group remains even when its last
        // member goes.
        for (const auto& id : ids)
            StoreQuery(db, "DELETE FROM shared_group_members WHERE group_id = ?1 AND account = ?2")
                .bind(1, groupId)
                .bind(2, id)
                .run();
    });
}

json SocialStore::groupData(const std::string& groupId, const std::vector<std::string>& keys) {
    // A group nobody made yet reads as one without data.
    json data = json::object();
    auto query = StoreQuery(db, "SELECT key, value FROM shared_group_data WHERE group_id = ?1");
    query.bind(1, groupId);
    while (query.step()) {
        std::string key = query.text(0);
        // As in characterData(), no keys means all, and keys without a value are left out.
        if (keys.empty() || std::find(keys.begin(), keys.end(), key) != keys.end()) data[key] = query.text(1);
    }
    return data;
}

// Gives the lowest free slot, so gaps fill first: with "member0" and "member2" taken it is
// "member1". With every slot taken it gives the one written longest ago, whose account the caller
// then overwrites. Must run under the group's lock, or two joins could be given the same slot.
std::string SocialStore::freeMemberKey(const std::string& groupId) {
    for (int i = 0; i < GROUP_MEMBER_KEYS; ++i) {
        std::string key = "member" + std::to_string(i);
        auto taken = StoreQuery(db, "SELECT 1 FROM shared_group_data WHERE group_id = ?1 AND key = ?2");
        if (!taken.bind(1, groupId).bind(2, key).step()) return key;
    }
    // Equal times are settled by key in text order, where "member10" comes before "member2".
    auto oldest = StoreQuery(db,
                             "SELECT key FROM shared_group_data WHERE group_id = ?1 AND key LIKE 'member%'"
                             " ORDER BY updated ASC, key ASC LIMIT 1");
    // The result of step() needs no check: the loop above found the slots taken, so there is a row
    // to read.
    oldest.bind(1, groupId).step();
    return oldest.text(0);
}

// Makes the group if needed, so unlike addMembers() it asks for neither an existing group nor a
// member as caller.
void SocialStore::join(const std::string& groupId, const std::string& account) {
    db.transaction([&] {
        db.lock("group:" + groupId);
        if (!groupExists(groupId))
            StoreQuery(db, "INSERT INTO shared_groups (id, created) VALUES (?1, ?2)")
                .bind(1, groupId)
                .bind(2, clock.nowMs())
                .run();
        insertMember(groupId, account);
        auto present = StoreQuery(
            db, "SELECT 1 FROM shared_group_data WHERE group_id = ?1 AND key LIKE 'member%' AND value = ?2");
        // An account holds one slot at most. Joining again returns here without renewing
        // `updated`, so it does not make the slot any younger when the oldest is sought.
        if (present.bind(1, groupId).bind(2, account).step()) return;
        // Inserts into a free slot or replaces the account in the oldest one. The replaced account
        // loses its slot but stays in the members table.
        StoreQuery(
            db,
            "INSERT INTO shared_group_data (group_id, key, value, updated) VALUES (?1, ?2, ?3, ?4)"
            " ON CONFLICT (group_id, key) DO UPDATE SET value = excluded.value, updated = excluded.updated")
            .bind(1, groupId)
            .bind(2, freeMemberKey(groupId))
            .bind(3, account)
            .bind(4, clock.nowMs())
            .run();
    });
}

// Both deletes share a transaction, so the table and the slots change together. The freed slot is
// open to the next join. For an account or group that is not there, nothing is deleted and no
// error is raised.
void SocialStore::leave(const std::string& groupId, const std::string& account) {
    db.transaction([&] {
        db.lock("group:" + groupId);
        StoreQuery(db, "DELETE FROM shared_group_members WHERE group_id = ?1 AND account = ?2")
            .bind(1, groupId)
            .bind(2, account)
            .run();
        StoreQuery(db,
                   "DELETE FROM shared_group_data WHERE group_id = ?1 AND key LIKE 'member%' AND value = ?2")
            .bind(1, groupId)
            .bind(2, account)
            .run();
    });
}
