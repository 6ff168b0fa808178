/*
 * Moves jobs from the game thread through one worker thread and back: give() fills jobs, loop()
 * posts them one at a time, and take() empties done. The mutex covers the two queues and the
 * stopping flag, and is not held during a request. The session token is set by a finish function
 * and read by post(), both on the worker thread, so it goes without the lock.
 */
#include "platform/backend/HttpWorker.h"

#include <httplib.h>

#include "platform/backend/Backend.h"

using nlohmann::json;

HttpWorker::HttpWorker(const std::string& url, int timeoutMs) {
    client = std::make_unique<httplib::Client>(url);
    // Split into whole seconds and the rest in microseconds: 2500 ms gives 2 s and 500000 µs.
    time_t seconds = timeoutMs / 1000;
    time_t micros = (timeoutMs % 1000) * 1000;
    client->set_connection_timeout(seconds, micros);
    client->set_read_timeout(seconds, micros);
    client->set_write_timeout(seconds, micros);
    client->set_keep_alive(true);
    client->set_tcp_nodelay(true);
    // Started last, since loop() uses the other members at once.
    thread = std::thread([this] { loop(); });
}

HttpWorker::~HttpWorker() {
    {
        std::lock_guard<std::mutex> hold(guard);
        // Set under the lock, so the worker cannot check the flag, miss the change and then sleep
        // through the wake-up.
        stopping = true;
    }
    wake.notify_all();
    // Breaks off a request under way, so that join() need not sit out its timeout. Jobs still
    // queued are dropped unsent.
    client->stop();
    thread.join();
}

void HttpWorker::give(uint64_t id, const std::string& call, json args, std::function<void(json&)> prepare,
                      Finish finish) {
    {
        std::lock_guard<std::mutex> hold(guard);
        jobs.push_back({id, call, std::move(args), std::move(prepare), std::move(finish)});
    }
    wake.notify_one();
}

std::deque<HttpWorker::Done> HttpWorker::take() {
    std::lock_guard<std::mutex> hold(guard);
    // Hands over the whole queue and leaves an empty one; with nothing finished the result is
    // empty.
    return std::exchange(done, {});
}

void HttpWorker::loop() {
    for (;;) {
        Job job;
        {
            std::unique_lock<std::mutex> hold(guard);
            wake.wait(hold, [this] { return stopping || !jobs.empty(); });
            // Tested before the queue is used, so stopping wins over jobs that still wait.
            if (stopping) return;
            job = std::move(jobs.front());
            jobs.pop_front();
        }
        if (job.prepare) job.prepare(job.args);
        BackendAnswer answer = post(job.call, job.args);
        // Runs before the next job is prepared, so a token or version from this answer is ready
        // for the following call.
        if (job.finish) job.finish(answer);
        std::lock_guard<std::mutex> hold(guard);
        done.push_back({job.id, std::move(answer)});
    }
}

BackendAnswer HttpWorker::post(const std::string& call, const json& args) {
    BackendAnswer answer;
    httplib::Headers headers;
    if (!sessionToken.empty()) headers.emplace("Authorization", "Bearer " + sessionToken);
    // Invalid UTF-8 in the arguments is replaced; by default dump() would throw, and an exception
    // leaving this thread would end the program.
    auto response =
        client->Post(("/v1/" + call).c_str(), headers,
                     args.dump(-1, ' ', false, json::error_handler_t::replace), "application/json");
    if (!response) {
        answer.error = {Backend::ERROR_SERVICE_UNAVAILABLE,
                        "the server did not answer: " + httplib::to_string(response.error())};
        return answer;
    }
    // With exceptions off, bad JSON gives a discarded value, which is no object and fails the test
    // below. The HTTP status decides nothing: a well-formed refusal keeps its own code whatever
    // the status.
    json body = json::parse(response->body, nullptr, false);
    // The server's answer is outside input: anything but the expected shape is a failure.
    if (!body.is_object() || !body.contains("ok") || !body["ok"].is_boolean()) {
        answer.error = {
            Backend::ERROR_SERVICE_UNAVAILABLE,
            "the server answered HTTP " + std::to_string(response->status) + " without a back-end answer"};
        return answer;
    }
    if (body["ok"].get<bool>()) {
        answer.ok = body.contains("result") && body["result"].is_object();
        if (answer.ok)
            answer.result = std::move(body["result"]);
        else
            answer.error = {Backend::ERROR_SERVICE_UNAVAILABLE, "the server's answer holds no result record"};
        return answer;
    }
    // A missing error record becomes an empty object, which then takes the default code and
    // message.
    const json& error = body.value("error", json::object());
    bool sound = error.is_object() && error.contains("code") && error["code"].is_number_integer();
    answer.error = {sound ? error["code"].get<int>() : Backend::ERROR_SERVICE_UNAVAILABLE,
                    error.is_object() && error.contains("message") && error["message"].is_string()
                        ? error["message"].get<std::string>()
                        : "the server refused the call"};
    return answer;
}
