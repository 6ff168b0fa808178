#pragma once

#include <atomic>
#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

class LoadPlayer;

// The load test's run: the players spread over worker threads, each thread playing its
// players' cycles when they fall due, until the time is up; every call's time is kept.
class LoadTest {
public:
    static constexpr int CYCLE_MS = 3000;
    static constexpr int MAX_THREADS = 256;

    struct Settings {
        // The players are shared out over these in turn.
        std::vector<std::string> urls;
        int players = 10;
        int seconds = 10;
    };
    struct Figures {
        uint64_t calls = 0;
        uint64_t errors = 0;
        double callsPerSecond = 0;
        double p50Ms = 0;
        double p99Ms = 0;
        std::vector<std::string> errorSamples;
    };

    // Only http:// on a loopback address (127.x.x.x, localhost): the load goes nowhere else.
    static std::optional<std::string> refuseTarget(const std::string& url);

    explicit LoadTest(Settings settings) : settings(std::move(settings)) {}
    Figures run();

    // Called by the players from their threads.
    void record(double ms, bool ok, const std::string& error);

private:
    void playThread(int thread, int threads, int64_t startMs, int64_t endMs);
    Settings settings;
    std::mutex guard;
    // Calls before this time (the logins) are not counted.
    std::atomic<int64_t> measureFrom{0};
    std::vector<double> times;
    uint64_t errors = 0;
    std::vector<std::string> errorSamples;
};
