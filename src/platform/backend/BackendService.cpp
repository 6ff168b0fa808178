/*
 * Maps call names to handlers and runs the chosen one in a store transaction. serve checks the
 * name, then the session, then that the arguments are a record; the handler reads its fields
 * through BackendArgs, puts them through BackendChecks and only then turns to a store object. The
 * account, leaderboard, social and script objects share one BackendStore, so what they do within a
 * call is applied or rolled back together. Refusals leave as BackendException, which also undoes
 * the transaction.
 */
#include "platform/backend/BackendService.h"

#include <climits>
#include <set>

#include "platform/backend/AccountStore.h"
#include "platform/backend/Backend.h"
#include "platform/backend/BackendArgs.h"
#include "platform/backend/BackendChecks.h"
#include "platform/backend/BackendException.h"
#include "platform/backend/BackendStore.h"
#include "platform/backend/LeaderboardStore.h"
#include "platform/backend/ServerScripts.h"
#include "platform/backend/SocialStore.h"
#include "platform/clock/Clock.h"

using nlohmann::json;
using Checks = BackendChecks;

// The order matters: the leaderboards take the account store, and the scripts take both the
// account and the social store, so those must exist first. The store and the clock are kept by
// reference and must outlive the service.
BackendService::BackendService(BackendStore& store, const Clock& clock) : store(store), clock(clock) {
    accountStore = std::make_unique<AccountStore>(store, clock);
    leaderboards = std::make_unique<LeaderboardStore>(store, *accountStore, clock);
    socialStore = std::make_unique<SocialStore>(store, clock);
    scripts = std::make_unique<ServerScripts>(store, *accountStore, *socialStore, clock);
    addAccountCalls();
    addSocialCalls();
    addBoardCalls();
}

// Defined here because the header only forward-declares the classes behind the unique_ptr members,
// and deleting them needs their full definitions.
BackendService::~BackendService() = default;

// Static, so a name can be tested without a service. A new call needs an entry here as well as a
// handler, since serve answers ERROR_NOT_FOUND when either is missing.
bool BackendService::knows(const std::string& call) {
    static const std::set<std::string> calls = {"loginWithDeviceId",
                                                "loginWithCustomId",
                                                "writePlayerEvent",
                                                "setDisplayName",
                                                "getPlayerData",
                                                "updatePlayerData",
                                                "getInventory",
                                                "runScript",
                                                "getServerTime",
                                                "listCharacters",
                                                "getCharacterData",
                                                "updateCharacterData",
                                                "createSharedGroup",
                                                "addSharedGroupMembers",
                                                "removeSharedGroupMembers",
                                                "getSharedGroupData",
                                                "updateStatistic",
                                                "getLeaderboard",
                                                "getLeaderboardAroundPlayer"};
    return calls.count(call) > 0;
}

bool BackendService::isLogin(const std::string& call) {
    return call == "loginWithDeviceId" || call == "loginWithCustomId";
}

// An unknown name is reported before a missing session, so a caller without a login still learns
// that the call does not exist.
json BackendService::serve(const std::string& call, const json& args, const std::string& account) {
    auto it = handlers.find(call);
    if (it == handlers.end() || !knows(call))
        throw BackendException(Backend::ERROR_NOT_FOUND, "no call named " + call);
    if (!isLogin(call) && account.empty())
        throw BackendException(Backend::ERROR_SESSION_EXPIRED, "not logged in");
    // Built before the transaction, so arguments that are not a record are refused without opening
    // one.
    BackendArgs checked(args);
    json result;
    // The checks inside a handler run within the transaction too; when one throws, result is never
    // returned and the work is rolled back.
    store.transaction([&] { result = it->second(checked, account); });
    return result;
}

// Has no handler, so it cannot be reached by name through serve. It opens its own transaction for
// the same all-or-nothing effect.
void BackendService::resetStatistic(const std::string& name) {
    store.transaction([&] { leaderboards->reset(name); });
}

// Serves both kinds of login, which differ in the kind passed to the account store and in the
// field that holds the id. idField also names the field in refusals.
json BackendService::login(const BackendArgs& args, const char* kind, const char* idField) {
    std::string titleId = args.text("titleId");
    Checks::text(titleId, "titleId", 64);
    std::string loginId = args.text(idField);
    Checks::text(loginId, idField, 128);
    // A missing createAccount means false, so a new account has to be asked for. A field that is
    // present but not a boolean, null included, is refused.
    bool create = args.has("createAccount") ? args.flag("createAccount") : false;
    std::string secret;
    if (args.has("secret")) {
        secret = args.text("secret");
        Checks::secret(secret);
    }
    // The null pointer tells the account store that no secret was sent. An empty secret does not
    // get this far, as Checks::secret demands 64 digits.
    auto [id, created] =
        accountStore->login(titleId, kind, loginId, create, args.has("secret") ? &secret : nullptr);
    return json{{"accountId", id}, {"newlyCreated", created}};
}

// The handlers capture this and are kept in the object itself. That holds because the unique_ptr
// members rule out copying and the declared destructor leaves no implicit move.
void BackendService::addAccountCalls() {
    handlers["loginWithDeviceId"] = [this](const BackendArgs& a, const std::string&) {
        return login(a, "device", "deviceId");
    };
    handlers["loginWithCustomId"] = [this](const BackendArgs& a, const std::string&) {
        return login(a, "custom", "customId");
    };
    handlers["writePlayerEvent"] = [this](const BackendArgs& a, const std::string& account) {
        std::string name = a.text("name");
        Checks::text(name, "name", 64);
        // A missing body reads as null and is refused, because a record is required. The event is
        // written as the compact text that jsonValue returns, at most 4096 bytes.
        accountStore->writeEvent(account, name,
                                 Checks::jsonValue(a.value("body"), "body", true, Checks::MAX_EVENT_BYTES));
        return json::object();
    };
    handlers["setDisplayName"] = [this](const BackendArgs& a, const std::string& account) {
        std::string name = a.text("displayName");
        Checks::text(name, "displayName", MAX_DISPLAY_NAME_CHARACTERS);
        accountStore->setDisplayName(account, name);
        return json::object();
    };
    handlers["getPlayerData"] = [this](const BackendArgs& a, const std::string& account) {
        std::vector<std::string> keys = a.texts("keys");
        // Checks::keys alone would let 100 keys through; player data has the tighter limit of 16.
        // Without the field the list is empty and goes to the account store like that.
        if (keys.size() > Checks::MAX_PLAYER_KEYS)
            Checks::refuse("keys", "more than " + std::to_string(Checks::MAX_PLAYER_KEYS) + " keys");
        Checks::keys(keys);
        // Data and version are read in the same transaction, so that the version can be sent back
        // with a later update of this data.
        return json{{"data", accountStore->playerData(account, keys)},
                    {"version", accountStore->dataVersion(account)}};
    };
    handlers["updatePlayerData"] = [this](const BackendArgs& a, const std::string& account) {
        Checks::textRecord(a.value("data"), "data", Checks::MAX_PLAYER_KEYS, Checks::MAX_PLAYER_VALUE_BYTES);
        std::optional<int64_t> version;
        // Without the field the optional stays empty, which is not the same as version 0. A null
        // version is refused by integer.
        if (a.has("version")) version = a.integer("version", 0, INT64_MAX);
        return json{{"version", accountStore->updatePlayerData(account, a.value("data"), version)}};
    };
    handlers["getInventory"] = [this](const BackendArgs&, const std::string& account) {
        // The inner double braces make a record from currency to balance; with a single pair the
        // JSON library would build a list of two items.
        return json{{"currencies",
                     {{Backend::CURRENCY_GEMS, accountStore->balance(account, Backend::CURRENCY_GEMS)}}}};
    };
    handlers["runScript"] = [this](const BackendArgs& a, const std::string& account) {
        std::string name = a.text("name");
        Checks::text(name, "name", 64);
        // Called for its refusals alone, so the returned text is dropped. Any kind of value will
        // do, and missing params pass as null; the script gets the value itself, not its text.
        Checks::jsonValue(a.value("params"), "params", false);
        return scripts->run(name, account, a.value("params"));
    };
    handlers["getServerTime"] = [this](const BackendArgs&, const std::string&) {
        return json{{"time", clock.nowMs()}};
    };
}

void BackendService::addSocialCalls() {
    // The owner is taken from the arguments, here and in getCharacterData, while
    // updateCharacterData writes under the session's account.
    handlers["listCharacters"] = [this](const BackendArgs& a, const std::string&) {
        std::string owner = a.text("accountId");
        Checks::text(owner, "accountId", 64);
        return json{{"characters", socialStore->listCharacters(owner)}};
    };
    handlers["getCharacterData"] = [this](const BackendArgs& a, const std::string&) {
        std::string owner = a.text("accountId");
        Checks::text(owner, "accountId", 64);
        std::string characterId = a.text("characterId");
        Checks::text(characterId, "characterId", 64);
        std::vector<std::string> keys = a.texts("keys");
        // The general limit of 100 keys applies here, not the 16 of player data.
        Checks::keys(keys);
        return json{{"data", socialStore->characterData(owner, characterId, keys)}};
    };
    handlers["updateCharacterData"] = [this](const BackendArgs& a, const std::string& account) {
        std::string characterId = a.text("characterId");
        Checks::text(characterId, "characterId", 64);
        // The list of allowed keys is the real bound: a record's keys are distinct, so one with
        // more than those six is refused whatever MAX_KEYS says. Missing data reads as null and is
        // refused as not being a record.
        Checks::textRecord(a.value("data"), "data", Checks::MAX_KEYS, Checks::MAX_CHARACTER_VALUE_BYTES,
                           &Checks::characterKeys());
        socialStore->updateCharacterData(account, characterId, a.value("data"));
        return json::object();
    };
    handlers["createSharedGroup"] = [this](const BackendArgs& a, const std::string& account) {
        std::string groupId = a.text("groupId");
        // The id is checked but not rewritten, so "3" and "r3" stay two different ids.
        Checks::groupId(groupId);
        socialStore->createGroup(account, groupId);
        return json{{"groupId", groupId}};
    };
    handlers["addSharedGroupMembers"] = [this](const BackendArgs& a, const std::string& account) {
        std::string groupId = a.text("groupId");
        Checks::groupId(groupId);
        std::vector<std::string> ids = a.texts("accountIds");
        // A missing accountIds reads as an empty list, which memberIds refuses, so the store is
        // not asked to add nobody.
        Checks::memberIds(ids, "accountIds");
        socialStore->addMembers(account, groupId, ids);
        return json::object();
    };
    handlers["removeSharedGroupMembers"] = [this](const BackendArgs& a, const std::string& account) {
        std::string groupId = a.text("groupId");
        Checks::groupId(groupId);
        std::vector<std::string> ids = a.texts("accountIds");
        // The same bounds as for adding: 1 to 100 ids a call.
        Checks::memberIds(ids, "accountIds");
        socialStore->removeMembers(account, groupId, ids);
        return json::object();
    };
    // The session's account is not passed on; the answer depends on the group and the keys alone.
    handlers["getSharedGroupData"] = [this](const BackendArgs& a, const std::string&) {
        std::string groupId = a.text("groupId");
        Checks::groupId(groupId);
        std::vector<std::string> keys = a.texts("keys");
        Checks::keys(keys);
        return json{{"data", socialStore->groupData(groupId, keys)}};
    };
}

void BackendService::addBoardCalls() {
    handlers["updateStatistic"] = [this](const BackendArgs& a, const std::string& account) {
        std::string name = a.text("name");
        Checks::text(name, "name", 64);
        // The full int64_t range leaves the real limits to Checks::statistic: -1 is a whole number
        // and passes here, then is refused there with the message "must be 0 to 1000000".
        int64_t value = a.integer("value", INT64_MIN, INT64_MAX);
        Checks::statistic(value);
        leaderboards->update(account, name, value);
        return json::object();
    };
    handlers["getLeaderboard"] = [this](const BackendArgs& a, const std::string&) {
        std::string statistic = a.text("statistic");
        Checks::text(statistic, "statistic", 64);
        // The int limits make the cast lossless. A negative start is not refused or adjusted here;
        // the leaderboard store gets it as sent.
        int start = static_cast<int>(a.integer("startPosition", INT_MIN, INT_MAX));
        int count = static_cast<int>(a.integer("maxCount", INT_MIN, INT_MAX));
        // The entry count is clamped instead of refused: a request for 500 gets at most 100, and a
        // negative one counts as 0.
        return leaderboards->top(statistic, start, Checks::count(count, MAX_LEADERBOARD_ENTRIES));
    };
    handlers["getLeaderboardAroundPlayer"] = [this](const BackendArgs& a, const std::string& account) {
        std::string statistic = a.text("statistic");
        Checks::text(statistic, "statistic", 64);
        int count = static_cast<int>(a.integer("maxCount", INT_MIN, INT_MAX));
        // Takes no start position; the session's account goes along as the one to centre on.
        return leaderboards->around(account, statistic, Checks::count(count, MAX_LEADERBOARD_ENTRIES));
    };
}
