/*
 * Drives many LoadPlayers from a limited number of threads and sums up their calls. run() sets the
 * measured period, starts the threads and joins them before it works out the figures. Meanwhile
 * the players report each call through record(), which guards the shared lists with a mutex.
 */
#include "LoadTest.h"

#include <algorithm>
#include <chrono>
#include <memory>
#include <regex>
#include <thread>

#include "LoadPlayer.h"

namespace {

int64_t nowMs() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// Expects ascending order. Ten times with a share of 0.50 give index 5, the sixth value; the cap
// keeps a share of 1 inside the list.
double percentile(std::vector<double>& sorted, double share) {
    if (sorted.empty()) return 0;
    size_t at = std::min(sorted.size() - 1, static_cast<size_t>(share * static_cast<double>(sorted.size())));
    return sorted[at];
}

}  // namespace

std::optional<std::string> LoadTest::refuseTarget(const std::string& url) {
    static const std::regex loopback(
        R"(http://(127\.[0-9]{1,3}\.[0-9]{1,3}\.[0-9]{1,3}|localhost):[0-9]{1,5}/?)");
    // regex_match needs the whole text to fit, so only a single slash may follow the port.
    if (!std::regex_match(url, loopback))
        return "the target must be a server on this machine: http://127.0.0.1:PORT or http://localhost:PORT";
    return std::nullopt;
}

void LoadTest::record(double ms, bool ok, const std::string& error) {
    std::lock_guard<std::mutex> hold(guard);
    // Successful calls that end before the measured period are left out, but failures count at any
    // time, so a failed login shows in the figures.
    if (ok && nowMs() < measureFrom) return;
    times.push_back(ms);
    if (ok) return;
    ++errors;
    if (errorSamples.size() < 5) errorSamples.push_back(error);
}

void LoadTest::playThread(int thread, int threads, int64_t startMs, int64_t endMs) {
    std::vector<std::unique_ptr<LoadPlayer>> players;
    std::vector<int64_t> due;
    // Deals the players out in turn: of 3 threads, thread 1 plays 1, 4, 7 and so on.
    for (int i = thread; i < settings.players; i += threads) {
        auto player = std::make_unique<LoadPlayer>(*this, settings.urls[i % settings.urls.size()], i);
        if (!player->login()) continue;
        players.push_back(std::move(player));
        // The players' cycles are spread evenly over the first 3 s.
        due.push_back(startMs + static_cast<int64_t>(i) * CYCLE_MS / settings.players);
    }
    while (!players.empty()) {
        size_t next = std::min_element(due.begin(), due.end()) - due.begin();
        // The earliest cycle is past the end, so the others are too.
        if (due[next] >= endMs) return;
        int64_t wait = due[next] - nowMs();
        if (wait > 0) std::this_thread::sleep_for(std::chrono::milliseconds(wait));
        players[next]->cycle(nowMs());
        // Counts from the planned time and not from now, so a thread that falls behind catches up
        // without sleeping.
        due[next] += CYCLE_MS;
    }
}

LoadTest::Figures LoadTest::run() {
    int threads = std::min(settings.players, MAX_THREADS);
    // Everyone logs in first (within the first seconds); the measured time starts after.
    int64_t startMs = nowMs() + 2000;
    int64_t endMs = startMs + static_cast<int64_t>(settings.seconds) * 1000;
    measureFrom = startMs;
    std::vector<std::thread> workers;
    for (int t = 0; t < threads; ++t)
        workers.emplace_back([this, t, threads, startMs, endMs] { playThread(t, threads, startMs, endMs); });
    for (auto& worker : workers) worker.join();
    // Cycles still running at the end lengthen the period, and the minimum of 1 ms avoids dividing
    // by zero.
    double elapsed = std::max<int64_t>(1, std::max(nowMs(), endMs) - startMs) / 1000.0;
    Figures figures;
    std::lock_guard<std::mutex> hold(guard);
    std::sort(times.begin(), times.end());
    figures.calls = times.size();
    figures.errors = errors;
    figures.callsPerSecond = static_cast<double>(times.size()) / elapsed;
    figures.p50Ms = percentile(times, 0.50);
    figures.p99Ms = percentile(times, 0.99);
    figures.errorSamples = errorSamples;
    return figures;
}
