/*
 * Gives each call an id, keeps its callback in waiting on the game's side and hands the rest to
 * the HttpWorker; poll() matches the finished ids back to their callbacks. What a call needs
 * beyond its arguments (secret, token, data version) is handled by the prepare and finish
 * functions, which run on the worker thread in call order. That is why dataVersion needs no lock:
 * nothing on the game's side touches it.
 */
#include "platform/backend/HttpBackend.h"

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <utility>

#include "platform/RandomId.h"
#include "platform/backend/BackendChecks.h"
#include "platform/backend/BackendException.h"
#include "platform/backend/BackendService.h"
#include "platform/backend/HttpWorker.h"
#include "platform/runtime/Log.h"

using nlohmann::json;
namespace fs = std::filesystem;

std::optional<std::string> HttpBackend::refuseUrl(const std::string& url) {
    // One slash may follow the host or port, but a path, a query or a user name is refused. The
    // length is tested first, so the regex never runs on a long text.
    static const std::regex form(R"(https?://[A-Za-z0-9.\-]+(:[0-9]{1,5})?/?)");
    if (url.size() > 256 || !std::regex_match(url, form))
        return "the back end must be an address like http://HOST:8420 (http:// or https://, a host, a port)";
    return std::nullopt;
}

HttpBackend::HttpBackend(const std::string& url, const std::string& saveDir, Log& log, int timeoutMs)
    : log(log), secret(loadSecret(saveDir)) {
    // The worker's client takes scheme, host and port; the path added to each request brings its
    // own leading slash.
    std::string base = url;
    while (!base.empty() && base.back() == '/') base.pop_back();
    worker = std::make_unique<HttpWorker>(base, timeoutMs);
    log.line("BACKEND: the back end is the server at " + base);
}

// Defined here because HttpWorker is only declared in the header.
HttpBackend::~HttpBackend() = default;

std::string HttpBackend::loadSecret(const std::string& saveDir) {
    const fs::path file = fs::path(saveDir) / SECRET_FILE;
    std::string kept;
    // A missing file or one without a line to read falls through to making a new secret, with no
    // word about damage.
    if (std::ifstream in(file); in && std::getline(in, kept)) {
        try {
            BackendChecks::secret(kept);
            return kept;
        } catch (const BackendException&) {
            std::error_code ignored;
            // A failed rename may be ignored, since the new secret is then moved over the old file
            // below.
            fs::rename(file, fs::path(file.string() + ".damaged"), ignored);
            log.line(std::string("BACKEND: ") + SECRET_FILE +
                     " was damaged; kept it aside and made a new one");
        }
    }
    std::string made = RandomId::hex(64);
    // Written under another name and renamed when whole, so a write cut short cannot leave half a
    // secret under the real name.
    const fs::path part = fs::path(file.string() + ".part");
    {
        std::ofstream out(part, std::ios::trunc);
        out << made << "\n";
        if (!out.flush()) {
            log.line(std::string("BACKEND: cannot keep ") + SECRET_FILE +
                     " in the save folder; the login will fail");
            // A secret that could not be stored is not used either: the next start would not find
            // it again.
            return std::string();
        }
    }
    chmod(part.c_str(), 0600);
    std::error_code error;
    fs::rename(part, file, error);
    if (error) {
        log.line(std::string("BACKEND: cannot keep ") + SECRET_FILE + ": " + error.message());
        return std::string();
    }
    return made;
}

void HttpBackend::send(const std::string& call, json args, Callback callback, const std::string&) {
    uint64_t id = next++;
    waiting[id] = std::move(callback);
    std::function<void(json&)> prepare;
    HttpWorker::Finish finish;
    if (BackendService::isLogin(call)) {
        prepare = [this](json& a) { a["secret"] = secret; };
        finish = [this](BackendAnswer& answer) {
            if (!answer.ok) return;
            if (answer.result.contains("sessionToken") && answer.result["sessionToken"].is_string())
                worker->setToken(answer.result["sessionToken"].get<std::string>());
            // The token is for the worker alone, so the game's callback gets the result without
            // it. A refused login returned above and leaves the earlier token in place.
            answer.result.erase("sessionToken");
        };
    } else if (call == "getPlayerData" || call == "updatePlayerData") {
        if (call == "updatePlayerData")
            prepare = [this](json& a) {
                // Read just before sending, not when queued: if two updates are queued together
                // and the first answers version 5, the second goes out with 5. Before any version
                // is known the field is left out.
                if (dataVersion) a["version"] = *dataVersion;
            };
        finish = [this](BackendAnswer& answer) {
            if (answer.ok && answer.result.contains("version") &&
                answer.result["version"].is_number_integer())
                dataVersion = answer.result["version"].get<int64_t>();
        };
    }
    worker->give(id, call, std::move(args), std::move(prepare), std::move(finish));
}

void HttpBackend::poll() {
    for (auto& done : worker->take()) {
        auto it = waiting.find(done.id);
        if (it == waiting.end()) continue;
        Callback callback = std::move(it->second);
        // Taken out before the call, so a callback that sends a new request finds the map in order
        // and its own entry gone.
        waiting.erase(it);
        if (callback) callback(done.answer);
    }
}
