#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/CallbackQueue.h"
#include "platform/backend/Backend.h"

class AccountStore;
class Clock;
class LeaderboardStore;
class Log;
class ServerScripts;
class SocialStore;
class SqliteDatabase;

// The back-end service run in-process over an SQLite file in the save folder
// (backend.sqlite). Each request is served at once; its answer waits for poll(). When the
// file cannot be opened every request answers ERROR_SERVICE_UNAVAILABLE and the game
// plays on as a guest would.
class EmbeddedBackend : public Backend {
public:
    // databasePath may be ":memory:" for a store that lives as long as the object.
    EmbeddedBackend(const std::string& databasePath, const Clock& clock, Log& log);
    ~EmbeddedBackend() override;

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
    void poll() override;

    // The account of the current session; empty before a login and after it ended.
    const std::string& sessionAccount() const { return session; }

protected:
    // Ends the session, so that later requests answer ERROR_SESSION_EXPIRED.
    void endSession() { session.clear(); }
    // A test stand-in may answer a request with an error of its choosing instead.
    virtual std::optional<BackendError> intercept(const std::string& request);
    CallbackQueue answers;

private:
    using Work = std::function<nlohmann::json()>;
    void submit(const std::string& request, Callback callback, bool needsSession, const Work& work);
    void login(const std::string& kind, const std::string& titleId, const std::string& loginId, bool create,
               Callback callback, const char* request);
    const std::string& account() const { return session; }

    const Clock& clock;
    [[maybe_unused]] Log& log;
    std::unique_ptr<SqliteDatabase> db;
    std::unique_ptr<AccountStore> accounts;
    std::unique_ptr<LeaderboardStore> leaderboards;
    std::unique_ptr<SocialStore> social;
    std::unique_ptr<ServerScripts> scripts;
    std::string session;
};
