#pragma once

#include <memory>
#include <mutex>
#include <nlohmann/json.hpp>
#include <string>

#include "ServerSettings.h"

class Clock;
class ConnectionPool;
class Log;
class RateLimiter;
namespace httplib {
class Server;
struct Request;
struct Response;
}  // namespace httplib

// The back end for many players over HTTP: one route `POST /v1/<call>` per Backend call
// with the call's arguments as a JSON record, answered {"ok":true,"result":...} or
// {"ok":false,"error":{"code":...,"message":...}} with a matching HTTP status, and
// `GET /health`. A login needs the installation's "secret" and answers a "sessionToken"
// that every other call brings as "Authorization: Bearer <token>". Keeps nothing of its
// own between calls but its rate limits, so several processes can serve one database.
class BackendServer {
public:
    BackendServer(const ServerSettings& settings, const Clock& clock, Log& log);
    ~BackendServer();

    // Connects to the database, migrates its schema and binds the address; false (with the
    // reason logged) when any of it fails.
    bool start();
    int port() const { return boundPort; }
    // Serves until stop(); returns false when the server could not listen.
    bool serve();
    // Stops taking calls; those under way are answered first.
    void stop();

    static int httpStatus(int code);

private:
    void handle(const httplib::Request& request, httplib::Response& response);
    nlohmann::json call(const std::string& name, const nlohmann::json& args, const httplib::Request& request,
                        std::string& account);
    void answerError(httplib::Response& response, int code, const std::string& message);
    void logLine(const std::string& text);

    ServerSettings settings;
    const Clock& clock;
    Log& log;
    std::mutex logGuard;
    std::unique_ptr<httplib::Server> http;
    std::unique_ptr<ConnectionPool> pool;
    std::unique_ptr<RateLimiter> callLimits;
    std::unique_ptr<RateLimiter> loginLimits;
    int boundPort = 0;
};
