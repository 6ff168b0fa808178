#pragma once

#include <string>

#include "platform/backend/Backend.h"

// A Backend that hands every call on as its name and a record of its arguments (named as
// Backend's parameters), the form BackendService serves and the server's routes take.
class RequestBackend : public Backend {
public:
    void loginWithDeviceId(const std::string& titleId, const std::string& deviceId, bool createAccount,
                           Callback callback) override;
    void loginWithCustomId(const std::string& titleId, const std::string& customId, bool createAccount,
                           Callback callback) override;
    void writePlayerEvent(const std::string& name, const nlohmann::json& body, Callback callback) override;
    void setDisplayName(const std::string& name, Callback callback) override;
    void getPlayerData(const std::vector<std::string>& keys, Callback callback) override;
    void updatePlayerData(const nlohmann::json& data, Callback callback) override;
    void getInventory(Callback callback) override;
    void runScript(const std::string& name, const nlohmann::json& params, Callback callback) override;
    void listCharacters(const std::string& accountId, Callback callback) override;
    void getCharacterData(const std::string& accountId, const std::string& characterId,
                          const std::vector<std::string>& keys, Callback callback) override;
    void updateCharacterData(const std::string& characterId, const nlohmann::json& data,
                             Callback callback) override;
    void createSharedGroup(const std::string& groupId, Callback callback) override;
    void addSharedGroupMembers(const std::string& groupId, const std::vector<std::string>& accountIds,
                               Callback callback) override;
    void removeSharedGroupMembers(const std::string& groupId, const std::vector<std::string>& accountIds,
                                  Callback callback) override;
    void getSharedGroupData(const std::string& groupId, const std::vector<std::string>& keys,
                            Callback callback) override;
    void getServerTime(Callback callback) override;
    void updateStatistic(const std::string& name, int64_t value, Callback callback) override;
    void getLeaderboard(const std::string& statistic, int startPosition, int maxCount,
                        Callback callback) override;
    void getLeaderboardAroundPlayer(const std::string& statistic, int maxCount, Callback callback) override;

protected:
    // Sends one call; its answer reaches the callback only from poll(). `script` is the
    // server script's name for runScript, else empty.
    virtual void send(const std::string& call, nlohmann::json args, Callback callback,
                      const std::string& script) = 0;
};
