/*
 * Answers back end calls sent as JSON over HTTP. start() prepares the database and the listening
 * socket and has to succeed before serve(), which blocks while a pool of threads runs the
 * requests. Each POST passes through handle(), which parses the body, lets call() apply the rate
 * limits and the session, and turns an exception into an error answer and a log line. The threads
 * share the connection pool, the two limiters and the log, whose writes take turns under a mutex.
 */
#include "BackendServer.h"

#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <chrono>

#include "ConnectionPool.h"
#include "PostgresDatabase.h"
#include "RateLimiter.h"
#include "ServerSessions.h"
#include "platform/backend/Backend.h"
#include "platform/backend/BackendArgs.h"
#include "platform/backend/BackendChecks.h"
#include "platform/backend/BackendException.h"
#include "platform/backend/BackendService.h"
#include "platform/clock/Clock.h"
#include "platform/runtime/Log.h"

using nlohmann::json;

namespace {

constexpr const char* JSON_TYPE = "application/json";

// Gives the token after the prefix, or an empty string when the header is missing or has another
// scheme; call() passes either on to the session lookup.
std::string bearer(const httplib::Request& request) {
    const std::string header = request.get_header_value("Authorization");
    const std::string prefix = "Bearer ";
    return header.rfind(prefix, 0) == 0 ? header.substr(prefix.size()) : std::string();
}

// The HTTP library listens with a short queue of connections waiting to be taken, and many
// players connecting at once would be turned away; the listening socket of the port is
// given a long one.
void widenBacklog(int port) {
    // The socket is found by its port among the process's descriptors. Those that are not sockets
    // fail getsockname and are passed over, as are sockets that do not listen.
    for (int fd = 0; fd < 4096; ++fd) {
        sockaddr_storage address{};
        socklen_t size = sizeof address;
        int listening = 0;
        socklen_t flagSize = sizeof listening;
        if (getsockname(fd, reinterpret_cast<sockaddr*>(&address), &size) != 0) continue;
        if (getsockopt(fd, SOL_SOCKET, SO_ACCEPTCONN, &listening, &flagSize) != 0 || !listening) continue;
        int bound = address.ss_family == AF_INET ? ntohs(reinterpret_cast<sockaddr_in*>(&address)->sin_port)
                    : address.ss_family == AF_INET6
                        ? ntohs(reinterpret_cast<sockaddr_in6*>(&address)->sin6_port)
                        : -1;
        // Calling listen() again on a listening socket only changes the length of its queue.
        if (bound == port) listen(fd, SOMAXCONN);
    }
}

}  // namespace

BackendServer::BackendServer(const ServerSettings& settings, const Clock& clock, Log& log)
    : settings(settings), clock(clock), log(log) {
    callLimits = std::make_unique<RateLimiter>(settings.callsPerSecond, settings.callBurst);
    // The setting is per minute and the limiter's rate per second: 30 logins a minute become a
    // rate of 0.5 with a burst of 30.
    loginLimits = std::make_unique<RateLimiter>(settings.loginsPerMinute / 60.0, settings.loginsPerMinute);
}

BackendServer::~BackendServer() = default;

// Maps a back end error code to the status of the HTTP answer; a code without a case of its own
// becomes 503.
int BackendServer::httpStatus(int code) {
    switch (code) {
        case Backend::ERROR_INVALID_REQUEST:
            return 400;
        case Backend::ERROR_NOT_FOUND:
            return 404;
        case Backend::ERROR_INSUFFICIENT_FUNDS:
            return 409;
        case Backend::ERROR_NOT_ALLOWED:
            return 403;
        case Backend::ERROR_NOT_SUPPORTED:
            return 501;
        case Backend::ERROR_TOO_MANY_REQUESTS:
            return 429;
        case Backend::ERROR_SESSION_EXPIRED:
            return 401;
        default:
            return 503;
    }
}

bool BackendServer::start() {
    try {
        {
            // The migration has a connection of its own, gone at the end of this scope, and runs
            // first so that the pool's connections meet a finished schema.
            PostgresDatabase schema(settings.database);
            schema.migrate(clock);
        }
        pool = std::make_unique<ConnectionPool>(settings.database, settings.connections, clock);
    } catch (const BackendException& e) {
        logLine(std::string("SERVER: ") + e.what());
        return false;
    }
    // Either name alone is enough to choose TLS, so a half-filled pair fails the check below
    // instead of quietly serving plain HTTP.
    if (!settings.certFile.empty() || !settings.keyFile.empty())
        http = std::make_unique<httplib::SSLServer>(settings.certFile.c_str(), settings.keyFile.c_str());
    else
        http = std::make_unique<httplib::Server>();
    if (!http->is_valid()) {
        logLine("SERVER: cannot use the certificate " + settings.certFile + " and key " + settings.keyFile);
        return false;
    }
    size_t threads = settings.threads;
    // The library owns and deletes the queue returned here.
    http->new_task_queue = [threads] { return new httplib::ThreadPool(threads); };
    http->set_payload_max_length(settings.maxBodyBytes);
    http->set_keep_alive_max_count(100'000);
    // A kept connection holds its worker thread while it idles, so it is dropped after one second
    // without a request.
    http->set_keep_alive_timeout(1);
    http->set_tcp_nodelay(true);
    http->Get("/health", [](const httplib::Request&, httplib::Response& response) {
        response.set_content("{\"ok\":true}", JSON_TYPE);
    });
    // Group 1 is the call's name, read by handle(). A name with a digit or more than 64 letters
    // matches no route and ends in the error handler.
    http->Post(R"(/v1/([A-Za-z]{1,64}))", [this](const httplib::Request& request,
                                                 httplib::Response& response) { handle(request, response); });
    // Also runs after handle() has answered with an error; that answer has a body already and is
    // left as it is.
    http->set_error_handler([this](const httplib::Request&, httplib::Response& response) {
        if (response.status == 413)
            answerError(response, Backend::ERROR_INVALID_REQUEST, "body: larger than 1 MiB");
        else if (response.body.empty())
            answerError(response, Backend::ERROR_NOT_FOUND, "no such route");
    });
    // Port 0 lets the system choose and binds at once; a configured port is bound in the condition
    // below.
    boundPort = settings.port == 0 ? http->bind_to_any_port(settings.host) : settings.port;
    if (boundPort <= 0 || (settings.port != 0 && !http->bind_to_port(settings.host, settings.port))) {
        logLine("SERVER: cannot listen on " + settings.host + ":" + std::to_string(settings.port));
        return false;
    }
    // Has to follow the bind, since the socket is recognised by its bound port.
    widenBacklog(boundPort);
    logLine("SERVER: listening on " + settings.host + ":" + std::to_string(boundPort));
    return true;
}

// Blocks until stop(). Without a server made by start() it returns false at once.
bool BackendServer::serve() {
    return http && http->listen_after_bind();
}

void BackendServer::stop() {
    if (http) http->stop();
}

void BackendServer::logLine(const std::string& text) {
    std::lock_guard<std::mutex> hold(logGuard);
    log.line(text);
}

void BackendServer::answerError(httplib::Response& response, int code, const std::string& message) {
    response.status = httpStatus(code);
    response.set_content(json{{"ok", false}, {"error", {{"code", code}, {"message", message}}}}.dump(),
                         JSON_TYPE);
}

// Sets `account` as soon as it is known, before the call limit is checked, so that handle() can
// log who was refused. The lease goes back to the pool on return and on an exception alike.
json BackendServer::call(const std::string& name, const json& args, const httplib::Request& request,
                         std::string& account) {
    int64_t now = clock.nowMs();
    if (BackendService::isLogin(name)) {
        // Taken before the secret is checked and a connection leased, so a refused login does not
        // occupy the database.
        if (!loginLimits->take("address:" + request.remote_addr, now))
            throw BackendException(Backend::ERROR_TOO_MANY_REQUESTS, "too many logins from this address");
        BackendChecks::secret(BackendArgs(args).text("secret"));
        auto lease = pool->acquire();
        // No account is known before a login, hence the empty one; the result names it, and the
        // session is opened over the same connection.
        json result = lease->service->serve(name, args, std::string());
        account = result["accountId"].get<std::string>();
        result["sessionToken"] = lease->sessions->open(account);
        return result;
    }
    // The limit is per account and only the session tells the account, so here the lease comes
    // first.
    auto lease = pool->acquire();
    account = lease->sessions->account(bearer(request));
    if (!callLimits->take(account, now))
        throw BackendException(Backend::ERROR_TOO_MANY_REQUESTS, "too many calls; slow down");
    return lease->service->serve(name, args, account);
}

void BackendServer::handle(const httplib::Request& request, httplib::Response& response) {
    auto started = std::chrono::steady_clock::now();
    const std::string name = request.matches[1];
    // Logged as it is when the request fails before call() learns the account.
    std::string account = "-";
    int code = 0;
    std::string message;
    try {
        if (!BackendService::knows(name))
            throw BackendException(Backend::ERROR_NOT_FOUND, "no call named " + name);
        // With exceptions turned off, a malformed or empty body gives a discarded value, which is
        // refused in the same form as other bad input.
        json args = json::parse(request.body, nullptr, false);
        if (args.is_discarded()) BackendChecks::refuse("body", "not JSON");
        json result = call(name, args, request, account);
        // Invalid UTF-8 in a result is written as the replacement character; the default handler
        // would throw.
        response.set_content(json{{"ok", true}, {"result", std::move(result)}}.dump(
                                 -1, ' ', false, json::error_handler_t::replace),
                             JSON_TYPE);
    } catch (const BackendException& e) {
        code = e.code;
        message = e.what();
    } catch (const std::exception& e) {
        // Other exceptions, such as a JSON type error, are answered as an invalid request, status
        // 400.
        code = Backend::ERROR_INVALID_REQUEST;
        message = e.what();
    }
    if (code) answerError(response, code, message);
    // Includes any wait for a free connection, so a busy pool shows up in these times.
    auto ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count();
    char took[32];
    std::snprintf(took, sizeof took, "%.1f ms", ms);
    logLine("CALL " + name + " account " + account + " from " + request.remote_addr + ": " +
            (code ? std::to_string(code) : std::string("ok")) + " in " + took);
}
