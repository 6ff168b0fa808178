#pragma once

#include <deque>
#include <map>
#include <string>

#include "platform/backend/EmbeddedBackend.h"

// The back end of tests: the embedded service over an in-memory store (or a file), plus
// a script of failures. A test can make the next request of a kind (by its method name,
// "loginWithDeviceId", "runScript", ... or "*" for any) answer any error code, end the
// session (the next requests answer 1074, as a lost login does), hold every answer back
// until it releases them, or give the player a notice.
class ScriptedBackend : public EmbeddedBackend {
public:
    ScriptedBackend(const Clock& clock, Log& log, const std::string& databasePath = ":memory:")
        : EmbeddedBackend(databasePath, clock, log) {}

    void failNext(const std::string& request, int code, const std::string& message = "scripted failure");
    void expireSession() { endSession(); }
    // The next takeNotice() gives this text, as a damaged store makes the embedded one do.
    void tellPlayer(const std::string& text) { setNotice(text); }
    void holdAnswers(bool hold) { holding = hold; }
    void poll() override;

    size_t waitingAnswers() const { return answers.size(); }
    // Method names of every request made, in order.
    std::vector<std::string> requests;

protected:
    std::optional<BackendError> intercept(const std::string& request) override;

private:
    std::map<std::string, std::deque<BackendError>> failures;
    bool holding = false;
};
