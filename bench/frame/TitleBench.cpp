#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>

#include "app/Director.h"
#include "support/GameHarness.h"

namespace {

// Ten minutes of play at 60 frames a second; the result is scaled to an hour.
constexpr int FRAMES_PER_RUN = 36'000;
constexpr double RUNS_PER_HOUR = 6;

// The whole game run headless and left on the title, its floor shimmering behind the
// buttons. Reports the seconds one hour of title frames takes; fails when the title was
// left or the world's clock stood still.
void titleHour(benchmark::State& state) {
    GameHarness harness(false, 3);
    Director& director = harness.director();
    harness.frames(1);
    int startTick = director.tick;
    double seconds = 0;
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        harness.frames(FRAMES_PER_RUN);
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    state.counters["hour_s"] = seconds * RUNS_PER_HOUR / static_cast<double>(state.iterations());
    if (director.state != Director::STATE_MENU) return state.SkipWithError("the title was left");
    if (director.tick - startTick < FRAMES_PER_RUN) state.SkipWithError("the world's clock stood still");
}

// The game built as the program builds it, up to its first frame on the title: data read and
// checked, pictures decoded, the title laid (the game's end is not timed). Fails when the first frame is not
// the title.
void startUpToTitle(benchmark::State& state) {
    for (auto _ : state) {
        auto harness = std::make_unique<GameHarness>(false, 3);
        harness->frames(1);
        bool onTitle = harness->director().state == Director::STATE_MENU;
        state.PauseTiming();
        harness.reset();
        state.ResumeTiming();
        if (!onTitle) return state.SkipWithError("no title");
    }
}

}  // namespace

BENCHMARK(titleHour)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(startUpToTitle)->Unit(benchmark::kMillisecond);
