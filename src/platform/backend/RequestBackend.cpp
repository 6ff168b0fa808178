/*
 * Turns each typed call into a call name and a JSON object of arguments and passes both to the
 * virtual send(), where the derived back ends differ. The names are a contract: EmbeddedBackend
 * serves by them, HttpBackend builds the request path from them, and both compare some of them as
 * text, so a name changed here must change there too. Free-form JSON from the caller goes through
 * BackendChecks::boundedCopy() first, while plain strings, lists and numbers go in as they are.
 */
#include "platform/backend/RequestBackend.h"

#include <utility>

#include "platform/backend/BackendChecks.h"

using nlohmann::json;

void RequestBackend::loginWithDeviceId(const std::string& titleId, const std::string& deviceId,
                                       bool createAccount, Callback callback) {
    // A braced list of pairs that each start with a string becomes a JSON object. The last
    // argument is the script name, empty for everything but runScript. HttpBackend adds the secret
    // to a login later, so it is not among the arguments here.
    send("loginWithDeviceId",
         {{"titleId", titleId}, {"deviceId", deviceId}, {"createAccount", createAccount}},
         std::move(callback), {});
}

void RequestBackend::loginWithCustomId(const std::string& titleId, const std::string& customId,
                                       bool createAccount, Callback callback) {
    send("loginWithCustomId",
         {{"titleId", titleId}, {"customId", customId}, {"createAccount", createAccount}},
         std::move(callback), {});
}

void RequestBackend::writePlayerEvent(const std::string& name, const json& body, Callback callback) {
    // EmbeddedBackend knows this name as one whose changes need no new store copy, as it does
    // updateStatistic.
    send("writePlayerEvent", {{"name", name}, {"body", BackendChecks::boundedCopy(body)}},
         std::move(callback), {});
}

void RequestBackend::setDisplayName(const std::string& name, Callback callback) {
    send("setDisplayName", {{"displayName", name}}, std::move(callback), {});
}

void RequestBackend::getPlayerData(const std::vector<std::string>& keys, Callback callback) {
    // An empty list of keys is sent as an empty array, not as null or a missing field.
    send("getPlayerData", {{"keys", keys}}, std::move(callback), {});
}

void RequestBackend::updatePlayerData(const json& data, Callback callback) {
    // No version is given here; HttpBackend adds the one it saw last just before sending.
    send("updatePlayerData", {{"data", BackendChecks::boundedCopy(data)}}, std::move(callback), {});
}

void RequestBackend::getInventory(Callback callback) {
    // An explicit object, because empty braces would make a JSON null.
    send("getInventory", json::object(), std::move(callback), {});
}

void RequestBackend::runScript(const std::string& name, const json& params, Callback callback) {
    // The name goes twice: in the arguments for whoever runs the script, and as the script name
    // for intercept() and latencyFor() in EmbeddedBackend, which can then treat scripts
    // differently.
    send("runScript", {{"name", name}, {"params", BackendChecks::boundedCopy(params)}}, std::move(callback),
         name);
}

void RequestBackend::listCharacters(const std::string& accountId, Callback callback) {
    send("listCharacters", {{"accountId", accountId}}, std::move(callback), {});
}

void RequestBackend::getCharacterData(const std::string& accountId, const std::string& characterId,
                                      const std::vector<std::string>& keys, Callback callback) {
    send("getCharacterData", {{"accountId", accountId}, {"characterId", characterId}, {"keys", keys}},
         std::move(callback), {});
}

void RequestBackend::updateCharacterData(const std::string& characterId, const json& data,
                                         Callback callback) {
    // Unlike the two character reads above, this takes no account id, so a caller cannot name
    // another account to write to.
    send("updateCharacterData", {{"characterId", characterId}, {"data", BackendChecks::boundedCopy(data)}},
         std::move(callback), {});
}

void RequestBackend::createSharedGroup(const std::string& groupId, Callback callback) {
    send("createSharedGroup", {{"groupId", groupId}}, std::move(callback), {});
}

void RequestBackend::addSharedGroupMembers(const std::string& groupId,
                                           const std::vector<std::string>& accountIds, Callback callback) {
    send("addSharedGroupMembers", {{"groupId", groupId}, {"accountIds", accountIds}}, std::move(callback),
         {});
}

void RequestBackend::removeSharedGroupMembers(const std::string& groupId,
                                              const std::vector<std::string>& accountIds, Callback callback) {
    send("removeSharedGroupMembers", {{"groupId", groupId}, {"accountIds", accountIds}}, std::move(callback),
         {});
}

void RequestBackend::getSharedGroupData(const std::string& groupId, const std::vector<std::string>& keys,
                                        Callback callback) {
    send("getSharedGroupData", {{"groupId", groupId}, {"keys", keys}}, std::move(callback), {});
}

void RequestBackend::getServerTime(Callback callback) {
    send("getServerTime", json::object(), std::move(callback), {});
}

void RequestBackend::updateStatistic(const std::string& name, int64_t value, Callback callback) {
    // The value stays a 64-bit integer in the JSON, with no rounding through a floating-point
    // number.
    send("updateStatistic", {{"name", name}, {"value", value}}, std::move(callback), {});
}

void RequestBackend::getLeaderboard(const std::string& statistic, int startPosition, int maxCount,
                                    Callback callback) {
    // Negative numbers pass through unchanged; LeaderboardStore::top() takes them as 0.
    send("getLeaderboard",
         {{"statistic", statistic}, {"startPosition", startPosition}, {"maxCount", maxCount}},
         std::move(callback), {});
}

void RequestBackend::getLeaderboardAroundPlayer(const std::string& statistic, int maxCount,
                                                Callback callback) {
    // The arguments name no account, so whoever serves the call has to know the player from the
    // session.
    send("getLeaderboardAroundPlayer", {{"statistic", statistic}, {"maxCount", maxCount}},
         std::move(callback), {});
}
