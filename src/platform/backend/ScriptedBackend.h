#pragma once

#include <deque>
#include <map>
#include <string>
#include <vector>

#include "platform/backend/EmbeddedBackend.h"

// The back end of tests: the embedded service over an in-memory store (or a file), plus
// a script of faults and delays. A fault is keyed by a request's method name
// ("loginWithDeviceId", "runScript", ...), by a server script's name ("grantGems"), or "*"
// for any; it answers its error instead of doing the work, once, a number of times or
// always. A latency is kept the same way, per key. A test can also end the session (the
// next requests answer 1074, as a lost login does), hold every answer back until it
// releases them, give the player a notice, and seed other players.
class ScriptedBackend : public EmbeddedBackend {
public:
    static constexpr int ALWAYS = -1;

    ScriptedBackend(const Clock& clock, Log& log, const std::string& databasePath = ":memory:")
        : EmbeddedBackend(databasePath, clock, log) {}

    void failNext(const std::string& request, int code, const std::string& message = "scripted failure");
    // The next `times` requests of the key (ALWAYS: every one) answer the error.
    void fail(const std::string& key, int code, int times = 1,
              const std::string& message = "scripted failure");
    void clearFaults() { failures.clear(); }
    // The answers of the key wait this many frames (NEVER: they never come).
    void setLatencyFor(const std::string& key, int frames) { latencies[key] = frames; }
    void expireSession() { endSession(); }
    // The next takeNotice() gives this text, as a damaged store makes the embedded one do.
    void tellPlayer(const std::string& text) { setNotice(text); }
    void holdAnswers(bool hold) { holding = hold; }
    void poll() override;
    // The account of a device login, made when missing, without logging in.
    std::string seedAccount(const std::string& titleId, const std::string& deviceId);
    // Sets an account's gem balance directly.
    void setGems(const std::string& accountId, int64_t amount);
    // Makes another player's account (by its login id) with the six hero characters, each
    // holding `heroData` (its "data" text) at `ascension`, and puts it into the group
    // (made when missing). Returns the account id.
    std::string seedGroupParty(const std::string& loginId, const std::string& groupId, int ascension,
                               const std::string& heroData);
    // Writes the public data of a seeded account's characters directly, one record per
    // character in the order they were made (a null value removes the key); for crafted
    // records of other players.
    void setSeededCharacters(const std::string& accountId, const std::vector<nlohmann::json>& data);

    // Method names of every request made, in order.
    std::vector<std::string> requests;
    // The scripts run, in order.
    std::vector<std::string> scriptsRun;

protected:
    std::optional<BackendError> intercept(const std::string& request, const std::string& script) override;
    int latencyFor(const std::string& request, const std::string& script) override;

private:
    struct Fault {
        BackendError error;
        int times;
    };
    std::map<std::string, std::deque<Fault>> failures;
    std::map<std::string, int> latencies;
    bool holding = false;
};
