#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "platform/backend/RequestBackend.h"

class HttpWorker;
class Log;

// The back end on a server (quillmere_server), reached over HTTP by a worker thread; the
// game's frame never waits for it, and answers reach it only through poll(), in the order
// of the calls. A login brings the installation's secret, made once in the save folder
// (backend.secret, 32 random bytes as hexadecimal digits) and sent with nothing else; the
// session token it answers goes with every later call. The cloud copy is written with the
// version the last read or write of it gave, so a write over a newer copy is refused.
// A call with no answer in TIMEOUT_MS answers ERROR_SERVICE_UNAVAILABLE.
class HttpBackend : public RequestBackend {
public:
    static constexpr int TIMEOUT_MS = 10'000;
    static constexpr const char* SECRET_FILE = "backend.secret";

    // Whether the text is an address the back end can use: http:// or https://, a host
    // and an optional port, nothing more; else the reason.
    static std::optional<std::string> refuseUrl(const std::string& url);

    HttpBackend(const std::string& url, const std::string& saveDir, Log& log, int timeoutMs = TIMEOUT_MS);
    ~HttpBackend() override;
    void poll() override;

protected:
    void send(const std::string& call, nlohmann::json args, Callback callback,
              const std::string& script) override;

private:
    // The secret of the save folder, made when missing; empty when it cannot be kept.
    std::string loadSecret(const std::string& saveDir);
    Log& log;
    std::string secret;
    std::unique_ptr<HttpWorker> worker;
    std::map<uint64_t, Callback> waiting;
    uint64_t next = 0;
    // Worker-side: the cloud copy's version last seen.
    std::optional<int64_t> dataVersion;
};
