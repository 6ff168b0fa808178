/*
 * Answers requests through the embedded service, with a script of faults and delays laid over it.
 * Each request passes intercept(), which records it and may give back a queued error, and
 * latencyFor(), which picks its delay; what neither settles goes on to EmbeddedBackend. The
 * seeding methods go round both hooks and write straight to the account and social stores, so they
 * leave no trace in `requests` and meet no scripted fault.
 */
#include "platform/backend/ScriptedBackend.h"

#include "platform/backend/AccountStore.h"
#include "platform/backend/SocialStore.h"
#include "platform/backend/SqliteDatabase.h"

namespace {
// Seeded players live under a title of their own, so no login of the game meets them.
const char* TITLE_FOR_SEEDS = "seeded";
const std::vector<std::string> HERO_NAMES = {"Warrior", "Healer", "Archer", "Paladin", "Assassin", "Necro"};
}  // namespace

void ScriptedBackend::failNext(const std::string& request, int code, const std::string& message) {
    fail(request, code, 1, message);
}

// Faults of one key queue up and are used in the order given. One with ALWAYS is never used up, so
// those queued behind it wait until clearFaults().
void ScriptedBackend::fail(const std::string& key, int code, int times, const std::string& message) {
    if (times == 0) return;
    failures[key].push_back({{code, message}, times});
}

void ScriptedBackend::poll() {
    if (!holding) EmbeddedBackend::poll();
}

// Recorded before a fault is looked for, so failed requests count too. The script's name wins over
// the method name, and that over "*"; one request uses up one fault at most.
std::optional<BackendError> ScriptedBackend::intercept(const std::string& request,
                                                       const std::string& script) {
    requests.push_back(request);
    if (!script.empty()) scriptsRun.push_back(script);
    for (const std::string& key : {script, request, std::string("*")}) {
        if (key.empty()) continue;
        auto it = failures.find(key);
        if (it == failures.end() || it->second.empty()) continue;
        Fault& fault = it->second.front();
        // Copied, as pop_front() below destroys the fault that `fault` refers to. With times 2,
        // the first request leaves 1 and the second reaches 0 and removes it.
        BackendError error = fault.error;
        if (fault.times > 0 && --fault.times == 0) it->second.pop_front();
        return error;
    }
    return EmbeddedBackend::intercept(request, script);
}

int ScriptedBackend::latencyFor(const std::string& request, const std::string& script) {
    for (const std::string& key : {script, request, std::string("*")}) {
        auto it = key.empty() ? latencies.end() : latencies.find(key);
        if (it != latencies.end()) return it->second;
    }
    return EmbeddedBackend::latencyFor(request, script);
}

std::string ScriptedBackend::seedAccount(const std::string& titleId, const std::string& deviceId) {
    return accountStore()->login(titleId, "device", deviceId, true).first;
}

// Posts only the difference: from a balance of 300, an amount of 100 subtracts 200.
void ScriptedBackend::setGems(const std::string& accountId, int64_t amount) {
    AccountStore& store = *accountStore();
    int64_t now = store.balance(accountId, CURRENCY_GEMS);
    if (amount >= now) {
        store.add(accountId, CURRENCY_GEMS, amount - now);
    } else {
        store.subtract(accountId, CURRENCY_GEMS, now - amount);
    }
}

std::string ScriptedBackend::seedGroupParty(const std::string& loginId, const std::string& groupId,
                                            int ascension, const std::string& heroData) {
    std::string account;
    database()->transaction([&] {
        account = accountStore()->login(TITLE_FOR_SEEDS, "custom", loginId, true).first;
        SocialStore& social = *socialStore();
        nlohmann::json ids = social.grantCharacters(account, HERO_NAMES);
        // `ids` maps names to character ids. The ascension goes in as text, the only form
        // updateCharacterData() notes as the account's published level.
        for (const auto& [name, id] : ids.items()) {
            social.updateCharacterData(
                account, id.get<std::string>(),
                {{"data", heroData}, {"ascension", std::to_string(ascension)}, {"active", "true"}});
        }
        social.join(groupId, account);
    });
    return account;
}

void ScriptedBackend::setSeededCharacters(const std::string& accountId,
                                          const std::vector<nlohmann::json>& data) {
    SocialStore& social = *socialStore();
    nlohmann::json list = social.listCharacters(accountId);
    // Stops at the shorter of the two lists, so surplus records are ignored and characters without
    // one keep their data.
    for (std::size_t i = 0; i < data.size() && i < list.size(); ++i)
        social.updateCharacterData(accountId, list[i]["id"].get<std::string>(), data[i]);
}
