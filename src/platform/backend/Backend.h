#pragma once

#include <cstdint>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/backend/BackendAnswer.h"

// The hosted game back-end service as the game sees it. Every request is asynchronous:
// its answer (ok with a result, or an error) reaches the callback only from poll(), on the
// game thread between frames, never inside the call. An empty callback drops the answer.
// Every request but the two logins needs a login first; without one, or after the
// session has ended, it answers ERROR_SESSION_EXPIRED. A request with an argument the
// service cannot use answers ERROR_INVALID_REQUEST with the message "field: what is wrong"
// and changes nothing. Owned by Platform.
//
// Results, by request:
//   logins             {"accountId": text, "newlyCreated": bool}
//   getPlayerData      {"data": {key: text}} (keys that hold nothing are left out)
//   getInventory       {"currencies": {"GM": whole number}}
//   runScript          the script's result record
//   listCharacters     {"characters": [{"id": text, "name": text}]}
//   getCharacterData   {"data": {key: text}}
//   getSharedGroupData {"data": {key: text}}
//   getServerTime      {"time": milliseconds since the Unix epoch}
//   leaderboards       {"entries": [{"position": n (from 0), "value": n, "accountId": text,
//                       "displayName": text}], "version": n}
//   the others         {} (createSharedGroup: {"groupId": text})
class Backend {
public:
    using Callback = std::function<void(const BackendAnswer&)>;

    static constexpr int ERROR_INVALID_REQUEST = 1000;
    static constexpr int ERROR_NOT_FOUND = 1001;
    static constexpr int ERROR_INSUFFICIENT_FUNDS = 1002;
    static constexpr int ERROR_NOT_ALLOWED = 1003;
    static constexpr int ERROR_NOT_SUPPORTED = 1004;
    static constexpr int ERROR_SERVICE_UNAVAILABLE = 1005;
    static constexpr int ERROR_TOO_MANY_REQUESTS = 1006;
    static constexpr int ERROR_SESSION_EXPIRED = 1074;

    static constexpr const char* CURRENCY_GEMS = "GM";

    virtual ~Backend() = default;

    // Logs in by a device id or a custom id under the title id, creating the account when
    // none exists and createAccount is set.
    virtual void loginWithDeviceId(const std::string& titleId, const std::string& deviceId,
                                   bool createAccount, Callback callback) = 0;
    virtual void loginWithCustomId(const std::string& titleId, const std::string& customId,
                                   bool createAccount, Callback callback) = 0;
    virtual void writePlayerEvent(const std::string& name, const nlohmann::json& body, Callback callback) = 0;
    virtual void setDisplayName(const std::string& name, Callback callback) = 0;
    // No keys: every key.
    virtual void getPlayerData(const std::vector<std::string>& keys, Callback callback) = 0;
    // A record of key to text; a null value removes the key.
    virtual void updatePlayerData(const nlohmann::json& data, Callback callback) = 0;
    virtual void getInventory(Callback callback) = 0;
    // Runs a server script by name with a keyed parameter record.
    virtual void runScript(const std::string& name, const nlohmann::json& params, Callback callback) = 0;
    virtual void listCharacters(const std::string& accountId, Callback callback) = 0;
    virtual void getCharacterData(const std::string& accountId, const std::string& characterId,
                                  const std::vector<std::string>& keys, Callback callback) = 0;
    // Only the owner of a character may change its data.
    virtual void updateCharacterData(const std::string& characterId, const nlohmann::json& data,
                                     Callback callback) = 0;
    virtual void createSharedGroup(const std::string& groupId, Callback callback) = 0;
    virtual void addSharedGroupMembers(const std::string& groupId, const std::vector<std::string>& accountIds,
                                       Callback callback) = 0;
    virtual void removeSharedGroupMembers(const std::string& groupId,
                                          const std::vector<std::string>& accountIds, Callback callback) = 0;
    virtual void getSharedGroupData(const std::string& groupId, const std::vector<std::string>& keys,
                                    Callback callback) = 0;
    virtual void getServerTime(Callback callback) = 0;
    virtual void updateStatistic(const std::string& name, int64_t value, Callback callback) = 0;
    virtual void getLeaderboard(const std::string& statistic, int startPosition, int maxCount,
                                Callback callback) = 0;
    virtual void getLeaderboardAroundPlayer(const std::string& statistic, int maxCount,
                                            Callback callback) = 0;

    // Delivers the answers that have arrived; called by the frame loop between frames.
    virtual void poll() = 0;

    // A message for the player about the service itself (its local store was damaged and
    // made anew, say), given once; empty when there is nothing to tell.
    virtual std::string takeNotice() { return {}; }
};
