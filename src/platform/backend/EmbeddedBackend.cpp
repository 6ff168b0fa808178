#include "platform/backend/EmbeddedBackend.h"

#include <algorithm>
#include <iterator>
#include <utility>

#include "platform/backend/AccountStore.h"
#include "platform/backend/BackendChecks.h"
#include "platform/backend/BackendException.h"
#include "platform/backend/LeaderboardStore.h"
#include "platform/backend/ServerScripts.h"
#include "platform/backend/SocialStore.h"
#include "platform/backend/SqliteDatabase.h"
#include "platform/clock/Clock.h"
#include "platform/runtime/Log.h"

using nlohmann::json;
using Checks = BackendChecks;

namespace {
constexpr int MAX_LEADERBOARD_ENTRIES = 100;
}

EmbeddedBackend::EmbeddedBackend(const std::string& databasePath, const Clock& clock, Log& log)
    : clock(clock), log(log), recovery(databasePath, log) {
    open();
}

void EmbeddedBackend::open() {
    try {
        db = recovery.open();
        if (!db) return;
        db->execute(
            "CREATE TABLE IF NOT EXISTS device (slot INTEGER PRIMARY KEY CHECK (slot = 0), id TEXT NOT "
            "NULL);");
        accounts = std::make_unique<AccountStore>(*db, clock);
        leaderboards = std::make_unique<LeaderboardStore>(*db, *accounts, clock);
        social = std::make_unique<SocialStore>(*db, clock);
        scripts = std::make_unique<ServerScripts>(*db, *accounts, *social, clock);
    } catch (const BackendException& e) {
        log.line(std::string("BACKEND: the embedded service is unavailable: ") + e.what());
        closeStore();
    }
}

void EmbeddedBackend::closeStore() {
    scripts.reset();
    social.reset();
    leaderboards.reset();
    accounts.reset();
    db.reset();
}

bool EmbeddedBackend::mattersLittle(const std::string& request) {
    return request == "writePlayerEvent" || request == "updateStatistic";
}

std::string EmbeddedBackend::takeNotice() {
    std::string told = std::exchange(notice, std::string());
    return told.empty() ? recovery.takeNotice() : told;
}

std::string EmbeddedBackend::keptDeviceId() {
    if (!db) return std::string();
    try {
        auto query = db->prepare("SELECT id FROM device WHERE slot = 0");
        return query.step() ? query.text(0) : std::string();
    } catch (const BackendException& e) {
        log.line(std::string("BACKEND: cannot read the device id: ") + e.what());
        return std::string();
    }
}

bool EmbeddedBackend::keepDeviceId(const std::string& id) {
    if (!db) return false;
    try {
        db->prepare(
              "INSERT INTO device (slot, id) VALUES (0, ?1) ON CONFLICT (slot) DO UPDATE SET id = "
              "excluded.id")
            .bind(1, id)
            .run();
        recovery.committed(*db);
        return true;
    } catch (const BackendException& e) {
        log.line(std::string("BACKEND: cannot keep the device id: ") + e.what());
        return false;
    }
}

EmbeddedBackend::~EmbeddedBackend() = default;

std::optional<BackendError> EmbeddedBackend::intercept(const std::string&, const std::string&) {
    if (offline) return BackendError{ERROR_SERVICE_UNAVAILABLE, "the service is offline"};
    return std::nullopt;
}

int EmbeddedBackend::latencyFor(const std::string&, const std::string&) {
    return latency;
}

void EmbeddedBackend::submit(const std::string& request, Callback callback, bool needsSession,
                             const Work& work, const std::string& script) {
    BackendAnswer answer;
    if (auto injected = intercept(request, script)) {
        answer.error = *injected;
    } else {
        try {
            if (!db) throw BackendException(ERROR_SERVICE_UNAVAILABLE, "the service is unavailable");
            if (needsSession && session.empty())
                throw BackendException(ERROR_SESSION_EXPIRED, "not logged in");
            int64_t before = db->totalChanges();
            db->transaction([&] { answer.result = work(); });
            answer.ok = true;
            if (db->totalChanges() != before && !mattersLittle(request)) recovery.committed(*db);
        } catch (const BackendException& e) {
            answer.error = {e.code, e.what()};
        } catch (const std::exception& e) {
            answer.error = {ERROR_INVALID_REQUEST, e.what()};
        }
    }
    int wait = latencyFor(request, script);
    if (wait < 0) return;
    pending.push_back({polls + 1 + static_cast<uint64_t>(wait), posted++,
                       [callback = std::move(callback), answer = std::move(answer)] {
                           if (callback) callback(answer);
                       }});
}

void EmbeddedBackend::poll() {
    ++polls;
    // The answers due now, in the order they fell due; those they ask for wait for later polls.
    std::vector<Pending> due;
    auto split = std::stable_partition(pending.begin(), pending.end(),
                                       [this](const Pending& p) { return p.due > polls; });
    std::move(split, pending.end(), std::back_inserter(due));
    pending.erase(split, pending.end());
    std::stable_sort(due.begin(), due.end(), [](const Pending& a, const Pending& b) {
        return a.due != b.due ? a.due < b.due : a.order < b.order;
    });
    for (Pending& answer : due) answer.deliver();
}

bool EmbeddedBackend::resetStatistic(const std::string& name) {
    if (!leaderboards) return false;
    try {
        db->transaction([&] { leaderboards->reset(name); });
        return true;
    } catch (const BackendException& e) {
        log.line(std::string("BACKEND: cannot reset the statistic: ") + e.what());
        return false;
    }
}

void EmbeddedBackend::login(const std::string& kind, const std::string& titleId, const std::string& loginId,
                            bool create, Callback callback, const char* request) {
    submit(request, std::move(callback), false, [&, this] {
        Checks::text(titleId, "titleId", 64);
        Checks::text(loginId, kind == "device" ? "deviceId" : "customId", 128);
        auto [id, created] = accounts->login(titleId, kind, loginId, create);
        session = id;
        return json{{"accountId", id}, {"newlyCreated", created}};
    });
}

void EmbeddedBackend::loginWithDeviceId(const std::string& titleId, const std::string& deviceId,
                                        bool createAccount, Callback callback) {
    login("device", titleId, deviceId, createAccount, std::move(callback), "loginWithDeviceId");
}

void EmbeddedBackend::loginWithCustomId(const std::string& titleId, const std::string& customId,
                                        bool createAccount, Callback callback) {
    login("custom", titleId, customId, createAccount, std::move(callback), "loginWithCustomId");
}

void EmbeddedBackend::writePlayerEvent(const std::string& name, const json& body, Callback callback) {
    submit("writePlayerEvent", std::move(callback), true, [&, this] {
        Checks::text(name, "name", 64);
        accounts->writeEvent(account(), name, Checks::jsonValue(body, "body", true, Checks::MAX_EVENT_BYTES));
        return json::object();
    });
}

void EmbeddedBackend::setDisplayName(const std::string& name, Callback callback) {
    submit("setDisplayName", std::move(callback), true, [&, this] {
        Checks::text(name, "displayName", MAX_DISPLAY_NAME_CHARACTERS);
        accounts->setDisplayName(account(), name);
        return json::object();
    });
}

void EmbeddedBackend::getPlayerData(const std::vector<std::string>& keys, Callback callback) {
    submit("getPlayerData", std::move(callback), true, [&, this] {
        if (keys.size() > Checks::MAX_PLAYER_KEYS)
            Checks::refuse("keys", "more than " + std::to_string(Checks::MAX_PLAYER_KEYS) + " keys");
        Checks::keys(keys);
        return json{{"data", accounts->playerData(account(), keys)}};
    });
}

void EmbeddedBackend::updatePlayerData(const json& data, Callback callback) {
    submit("updatePlayerData", std::move(callback), true, [&, this] {
        Checks::textRecord(data, "data", Checks::MAX_PLAYER_KEYS, Checks::MAX_PLAYER_VALUE_BYTES);
        accounts->updatePlayerData(account(), data);
        return json::object();
    });
}

void EmbeddedBackend::getInventory(Callback callback) {
    submit("getInventory", std::move(callback), true, [this] {
        return json{{"currencies", {{CURRENCY_GEMS, accounts->balance(account(), CURRENCY_GEMS)}}}};
    });
}

void EmbeddedBackend::runScript(const std::string& name, const json& params, Callback callback) {
    submit(
        "runScript", std::move(callback), true,
        [&, this] {
            Checks::text(name, "name", 64);
            Checks::jsonValue(params, "params", false);
            return scripts->run(name, account(), params);
        },
        name);
}

void EmbeddedBackend::listCharacters(const std::string& accountId, Callback callback) {
    submit("listCharacters", std::move(callback), true, [&, this] {
        Checks::text(accountId, "accountId", 64);
        return json{{"characters", social->listCharacters(accountId)}};
    });
}

void EmbeddedBackend::getCharacterData(const std::string& accountId, const std::string& characterId,
                                       const std::vector<std::string>& keys, Callback callback) {
    submit("getCharacterData", std::move(callback), true, [&, this] {
        Checks::text(accountId, "accountId", 64);
        Checks::text(characterId, "characterId", 64);
        Checks::keys(keys);
        return json{{"data", social->characterData(accountId, characterId, keys)}};
    });
}

void EmbeddedBackend::updateCharacterData(const std::string& characterId, const json& data,
                                          Callback callback) {
    submit("updateCharacterData", std::move(callback), true, [&, this] {
        Checks::text(characterId, "characterId", 64);
        Checks::textRecord(data, "data", Checks::MAX_KEYS, Checks::MAX_CHARACTER_VALUE_BYTES,
                           &Checks::characterKeys());
        social->updateCharacterData(account(), characterId, data);
        return json::object();
    });
}

void EmbeddedBackend::createSharedGroup(const std::string& groupId, Callback callback) {
    submit("createSharedGroup", std::move(callback), true, [&, this] {
        Checks::groupId(groupId);
        social->createGroup(account(), groupId);
        return json{{"groupId", groupId}};
    });
}

void EmbeddedBackend::addSharedGroupMembers(const std::string& groupId,
                                            const std::vector<std::string>& accountIds, Callback callback) {
    submit("addSharedGroupMembers", std::move(callback), true, [&, this] {
        Checks::groupId(groupId);
        Checks::memberIds(accountIds, "accountIds");
        social->addMembers(account(), groupId, accountIds);
        return json::object();
    });
}

void EmbeddedBackend::removeSharedGroupMembers(const std::string& groupId,
                                               const std::vector<std::string>& accountIds,
                                               Callback callback) {
    submit("removeSharedGroupMembers", std::move(callback), true, [&, this] {
        Checks::groupId(groupId);
        Checks::memberIds(accountIds, "accountIds");
        social->removeMembers(account(), groupId, accountIds);
        return json::object();
    });
}

void EmbeddedBackend::getSharedGroupData(const std::string& groupId, const std::vector<std::string>& keys,
                                         Callback callback) {
    submit("getSharedGroupData", std::move(callback), true, [&, this] {
        Checks::groupId(groupId);
        Checks::keys(keys);
        return json{{"data", social->groupData(groupId, keys)}};
    });
}

void EmbeddedBackend::getServerTime(Callback callback) {
    submit("getServerTime", std::move(callback), true, [this] { return json{{"time", clock.nowMs()}}; });
}

void EmbeddedBackend::updateStatistic(const std::string& name, int64_t value, Callback callback) {
    submit("updateStatistic", std::move(callback), true, [&, this] {
        Checks::text(name, "name", 64);
        Checks::statistic(value);
        leaderboards->update(account(), name, value);
        return json::object();
    });
}

void EmbeddedBackend::getLeaderboard(const std::string& statistic, int startPosition, int maxCount,
                                     Callback callback) {
    submit("getLeaderboard", std::move(callback), true, [&, this] {
        Checks::text(statistic, "statistic", 64);
        return leaderboards->top(statistic, startPosition, Checks::count(maxCount, MAX_LEADERBOARD_ENTRIES));
    });
}

void EmbeddedBackend::getLeaderboardAroundPlayer(const std::string& statistic, int maxCount,
                                                 Callback callback) {
    submit("getLeaderboardAroundPlayer", std::move(callback), true, [&, this] {
        Checks::text(statistic, "statistic", 64);
        return leaderboards->around(account(), statistic, Checks::count(maxCount, MAX_LEADERBOARD_ENTRIES));
    });
}
