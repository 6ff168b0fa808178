#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/backend/RequestBackend.h"
#include "platform/backend/StoreRecovery.h"
#include "platform/device/DeviceIdCopy.h"

class AccountStore;
class BackendService;
class Clock;
class Log;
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
class EmbeddedBackend : public RequestBackend, public DeviceIdCopy {
public:
    static constexpr const char* NOTICE_STORE_RESET = StoreRecovery::NOTICE_RESET;
    // A latency for answers that never come.
    static constexpr int NEVER = -1;

    // databasePath may be ":memory:" for a store that lives as long as the object.
    EmbeddedBackend(const std::string& databasePath, const Clock& clock, Log& log);
    ~EmbeddedBackend() override;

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
    AccountStore* accountStore();
    SocialStore* socialStore();
    void send(const std::string& call, nlohmann::json args, Callback callback,
              const std::string& script) override;

private:
    struct Pending {
        uint64_t due;
        uint64_t order;
        std::function<void()> deliver;
    };
    // Opens the store and its parts; a store that cannot be used leaves the service
    // unavailable (logged).
    void open();
    void closeStore();
    // A call that changed only these leaves the store's copy as it was.
    static bool mattersLittle(const std::string& call);

    const Clock& clock;
    [[maybe_unused]] Log& log;
    StoreRecovery recovery;
    std::unique_ptr<SqliteDatabase> db;
    std::unique_ptr<BackendService> service;
    std::string session;
    std::string notice;
    std::vector<Pending> pending;
    uint64_t polls = 0;
    uint64_t posted = 0;
    int latency = 0;
    bool offline = false;
};
