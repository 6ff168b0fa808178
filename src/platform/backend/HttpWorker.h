#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>

#include "platform/backend/BackendAnswer.h"

namespace httplib {
class Client;
}

// A thread that sends the back-end calls to a server one after another, in the order they
// were given, over one kept-alive connection, and keeps their answers for the game thread.
// Nothing here ever blocks the caller: give() only queues, take() only collects.
class HttpWorker {
public:
    // How a call's answer is turned before it is kept (on the worker thread, in order).
    using Finish = std::function<void(BackendAnswer&)>;
    struct Done {
        uint64_t id;
        BackendAnswer answer;
    };

    // url: http://HOST:PORT or https://HOST:PORT; timeoutMs: no answer in this time is
    // ERROR_SERVICE_UNAVAILABLE.
    HttpWorker(const std::string& url, int timeoutMs);
    // Ends the call under way and the thread.
    ~HttpWorker();
    HttpWorker(const HttpWorker&) = delete;
    HttpWorker& operator=(const HttpWorker&) = delete;

    // Queues `POST /v1/<call>` with the arguments; `prepare` runs on the worker just before
    // sending (to add what only it knows), `finish` on its answer.
    void give(uint64_t id, const std::string& call, nlohmann::json args,
              std::function<void(nlohmann::json&)> prepare, Finish finish);
    // The answers that have arrived, in the order of their calls.
    std::deque<Done> take();
    // The session token the worker sends with each call; set by a login's finish.
    void setToken(std::string token) { sessionToken = std::move(token); }

private:
    struct Job {
        uint64_t id;
        std::string call;
        nlohmann::json args;
        std::function<void(nlohmann::json&)> prepare;
        Finish finish;
    };
    void loop();
    BackendAnswer post(const std::string& call, const nlohmann::json& args);
    std::unique_ptr<httplib::Client> client;
    std::mutex guard;
    std::condition_variable wake;
    std::deque<Job> jobs;
    std::deque<Done> done;
    std::string sessionToken;
    bool stopping = false;
    std::thread thread;
};
