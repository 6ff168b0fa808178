#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>

#include "app/Director.h"
#include "platform/Platform.h"
#include "platform/clock/TestClock.h"
#include "support/GameHarness.h"
#include "support/LogTally.h"

namespace {

constexpr int FRAMES_PER_HOUR = 216'000;
// Resident memory may grow by this much after the first hour, however long the run.
constexpr double GROWTH_LIMIT_MB = 2;

// The resident memory of the process now, in megabytes (0 where /proc is missing).
double residentMb() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    if (!(statm >> pages >> resident)) return 0;
    return static_cast<double>(resident) * static_cast<double>(::sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

double peakResidentMb() {
    rusage usage{};
    ::getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

// An hour of frames with the harness's clock moving as the wall clock would at 60 frames a
// second: sounds end and timers run as in `quillmere --headless`.
void playAnHour(GameHarness& harness) {
    TestClock& clock = *harness.platform->testClock();
    for (int frame = 0; frame < FRAMES_PER_HOUR; ++frame) {
        clock.advance((frame + 1) * 1000 / 60 - frame * 1000 / 60);
        harness.frames(1);
    }
}

// The whole game run headless: a returning player presses PLAY on the title, then no touch
// at all for QUILLMERE_IDLE_HOURS hours of frames (1 without it; `make soak` asks for 24). The
// party asks whether anybody is there, raids by itself floor after floor and raid after raid.
// Reports the wall time per hour, the peak resident memory, the resident memory after the
// first and the last hour, the raids entered and the errors the game logged. Fails when the
// party never raided, the game logged an error, or the resident memory grew by more than
// 2 MB after the first hour.
void idlePlay(benchmark::State& state) {
    int hours = 1;
    if (const char* asked = std::getenv("QUILLMERE_IDLE_HOURS")) hours = std::max(1, std::atoi(asked));
    double seconds = 0, firstHourMb = 0, lastHourMb = 0;
    GameHarness harness(false, 20261229);
    // The scripted back end keeps its store in a file, as a server keeps it apart from the
    // game: the memory measured is the game's own, not a growing store of the run's records.
    harness.backendFile = harness.folder + "/backend.db";
    harness.relaunch();
    LogTally tally(harness);
    harness.enterHub();
    if (harness.director().state != Director::STATE_HUB) return state.SkipWithError("never reached the hub");
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        for (int hour = 0; hour < hours; ++hour) {
            playAnHour(harness);
            if (hour == 0) firstHourMb = residentMb();
            lastHourMb = residentMb();
            if (hours > 1)
                std::fprintf(stderr, "hour %d: %.1f MB resident, %d raids, %d errors\n", hour + 1, lastHourMb,
                             tally.raids, tally.errors);
        }
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    state.counters["hour_s"] = seconds / hours / static_cast<double>(state.iterations());
    state.counters["peak_mb"] = peakResidentMb();
    state.counters["first_hour_mb"] = firstHourMb;
    state.counters["last_hour_mb"] = lastHourMb;
    state.counters["raids"] = tally.raids;
    state.counters["errors"] = tally.errors;
    if (hours > 1)
        std::fprintf(stderr, "resident memory: %.1f MB after the first hour, %.1f MB after hour %d\n",
                     firstHourMb, lastHourMb, hours);
    if (tally.raids == 0) return state.SkipWithError("the party never raided by itself");
    if (tally.errors > 0) return state.SkipWithError("the game logged errors");
    if (lastHourMb - firstHourMb > GROWTH_LIMIT_MB)
        state.SkipWithError("resident memory grew by more than 2 MB after the first hour");
}

}  // namespace

BENCHMARK(idlePlay)->Iterations(1)->Unit(benchmark::kMillisecond);
