#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "frame/Director.h"
#include "frame/Game.h"
#include "frame/Main.h"
#include "interface/Terms.h"
#include "interface/TitleAndPause.h"
#include "interface/UI.h"
#include "platform/Platform.h"
#include "platform/RunOptions.h"
#include "platform/engine/Engine.h"
#include "platform/engine/HeadlessRunner.h"
#include "platform/runtime/Log.h"
#include "player/Player.h"
#include "player/PlayerStats.h"
#include "support/BenchGameSetup.h"

namespace {

constexpr int FRAMES_PER_HOUR = 216'000;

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

// The whole game run headless: PLAY on the title, then no touch at all for
// QUILLMERE_IDLE_HOURS hours of frames (1 without it; `make soak` asks for 24). The party asks
// whether anybody is there, raids by itself floor after floor and raid after raid. Reports
// the wall time per hour (target at most 10 s), the peak resident memory (target at most
// 150 MB), the resident memory after the first and the last hour, the raids entered and the
// errors the game logged.
void idlePlay(benchmark::State& state) {
    int hours = 1;
    if (const char* asked = std::getenv("QUILLMERE_IDLE_HOURS")) hours = std::max(1, std::atoi(asked));
    BenchGameSetup setup("idle");
    PlatformOptions& platformOptions = setup.platformOptions;
    RunOptions& runOptions = setup.runOptions;
    runOptions.seed = 20261229;
    double seconds = 0, firstHourMb = 0, lastHourMb = 0;
    int raids = 0, errors = 0;
    {
        Platform platform(platformOptions);
        Engine engine(runOptions);
        Main app(platform, engine);
        HeadlessRunner runner(engine);
        platform.log().setListener([&](const std::string& line) {
            if (line == "SET STATE: dungeon") ++raids;
            if (line.rfind("ERROR", 0) == 0) ++errors;
        });
        app.game->terms->agree();  // a player past the consent panel
        app.game->director->ui->titleAndPause->play();
        runner.runFrames(1);
        for (auto _ : state) {
            auto start = std::chrono::steady_clock::now();
            for (int hour = 0; hour < hours; ++hour) {
                runner.runFrames(FRAMES_PER_HOUR);
                if (hour == 0) firstHourMb = residentMb();
                lastHourMb = residentMb();
                if (hours > 1)
                    std::fprintf(stderr, "hour %d: %.1f MB resident, %d raids, %d errors\n", hour + 1,
                                 lastHourMb, raids, errors);
            }
            seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        }
        platform.log().setListener({});
        if (raids == 0) state.SkipWithError("the party never raided by itself");
    }
    state.counters["hour_s"] = seconds / hours / static_cast<double>(state.iterations());
    state.counters["peak_mb"] = peakResidentMb();
    state.counters["first_hour_mb"] = firstHourMb;
    state.counters["last_hour_mb"] = lastHourMb;
    state.counters["raids"] = raids;
    state.counters["errors"] = errors;
}

}  // namespace

BENCHMARK(idlePlay)->Iterations(1)->Unit(benchmark::kMillisecond);
