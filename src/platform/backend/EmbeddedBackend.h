#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/backend/Backend.h"
#include "platform/backend/StoreRecovery.h"
#include "platform/device/DeviceIdCopy.h"

class AccountStore;
class Clock;
class LeaderboardStore;
class Log;
class ServerScripts;
class SocialStore;
class SqliteDatabase;

// The back-end service run in-process over an SQLite file in the save folder
// (backend.sqlite). Each request is served at once; its answer waits for poll(). The file
// is kept whole by a StoreRecovery: a damaged file is moved aside (backend.sqlite.damaged-N)
// and its last verified copy restored, or a fresh one made when there is none, and the
// player told through takeNotice(). When the file cannot be opened at all every request
// answers ERROR_SERVICE_UNAVAILABLE and the game plays on as a guest would. The store also keeps
// the second copy of the device id. An answer waits `latency` frames (polls) after the one
// it was asked in; an offline service answers ERROR_SERVICE_UNAVAILABLE to every request
// and does nothing. Each request is one transaction: a refused one changes nothing.
class EmbeddedBackend : public Backend, public DeviceIdCopy {
public:
    static constexpr const char* NOTICE_STORE_RESET = StoreRecovery::NOTICE_RESET;
    static constexpr size_t MAX_DISPLAY_NAME_CHARACTERS = 100;
    // A latency for answers that never come.
    static constexpr int NEVER = -1;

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
    std::string takeNotice() override;

    std::string keptDeviceId() override;
    bool keepDeviceId(const std::string& id) override;

    // The account of the current session; empty before a login and after it ended.
    const std::string& sessionAccount() const { return session; }
    // Frames every answer waits past the next poll (0: delivered at the next poll).
    void setLatency(int frames) { latency = frames; }
    void setOffline(bool on) { offline = on; }
    // Maintenance: clears a statistic of every player and raises its version, which the
    // leaderboards then answer; false when the store is unavailable.
    bool resetStatistic(const std::string& name);
    size_t waitingAnswers() const { return pending.size(); }

protected:
    // Ends the session, so that later requests answer ERROR_SESSION_EXPIRED.
    void endSession() { session.clear(); }
    // Gives the player a message through takeNotice().
    void setNotice(std::string text) { notice = std::move(text); }
    // A test stand-in may answer a request with an error of its choosing instead (the
    // script name is given for runScript, else empty); nothing of the request is done then.
    virtual std::optional<BackendError> intercept(const std::string& request, const std::string& script);
    // The frames the answer to this request waits; NEVER drops it.
    virtual int latencyFor(const std::string& request, const std::string& script);
    // The account store, for the test stand-in's seeding helpers; null when unavailable.
    SqliteDatabase* database() { return db.get(); }
    AccountStore* accountStore() { return accounts.get(); }
    SocialStore* socialStore() { return social.get(); }

private:
    using Work = std::function<nlohmann::json()>;
    struct Pending {
        uint64_t due;
        uint64_t order;
        std::function<void()> deliver;
    };
    void submit(const std::string& request, Callback callback, bool needsSession, const Work& work,
                const std::string& script = std::string());
    void login(const std::string& kind, const std::string& titleId, const std::string& loginId, bool create,
               Callback callback, const char* request);
    const std::string& account() const { return session; }
    // Opens the store and its parts; a store that cannot be used leaves the service
    // unavailable (logged).
    void open();
    void closeStore();
    // A request that changed these leaves the store's copy as it was.
    static bool mattersLittle(const std::string& request);

    const Clock& clock;
    [[maybe_unused]] Log& log;
    StoreRecovery recovery;
    std::unique_ptr<SqliteDatabase> db;
    std::unique_ptr<AccountStore> accounts;
    std::unique_ptr<LeaderboardStore> leaderboards;
    std::unique_ptr<SocialStore> social;
    std::unique_ptr<ServerScripts> scripts;
    std::string session;
    std::string notice;
    std::vector<Pending> pending;
    uint64_t polls = 0;
    uint64_t posted = 0;
    int latency = 0;
    bool offline = false;
};
