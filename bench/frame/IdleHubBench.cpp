#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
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
#include "support/BenchGameSetup.h"

namespace {

// Ten minutes of play at 60 frames a second; the result is scaled to an hour.
constexpr int FRAMES_PER_RUN = 36'000;
constexpr double RUNS_PER_HOUR = 6;

// The whole game run headless, logged in and left alone in the hub, as
// `quillmere --headless` runs it. Reports the seconds one hour of idle frames takes
// (the target is under two minutes).
void idleHubHour(benchmark::State& state) {
    BenchGameSetup setup("bench");
    PlatformOptions& platformOptions = setup.platformOptions;
    RunOptions& runOptions = setup.runOptions;
    double seconds = 0;
    {
        Platform platform(platformOptions);
        Engine engine(runOptions);
        Main app(platform, engine);
        HeadlessRunner runner(engine);
        app.game->terms->agree();  // a player past the consent panel
        app.game->director->ui->titleAndPause->play();
        runner.runFrames(1);
        for (auto _ : state) {
            auto start = std::chrono::steady_clock::now();
            runner.runFrames(FRAMES_PER_RUN);
            seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        }
        // Left alone, the party raids by itself after 1500 frames (IdlePlayBench measures that).
        const std::string& where = app.game->director->state;
        if (where != Director::STATE_HUB && where != Director::STATE_DUNGEON)
            state.SkipWithError("neither hub nor raid");
    }
    state.counters["hour_s"] = seconds * RUNS_PER_HOUR / static_cast<double>(state.iterations());
}

}  // namespace

BENCHMARK(idleHubHour)->Iterations(1)->Unit(benchmark::kMillisecond);
