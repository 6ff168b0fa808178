#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

#include "app/Director.h"
#include "player/Player.h"
#include "support/GameHarness.h"

namespace {

// Ten minutes of play at 60 frames a second; the result is scaled to an hour.
constexpr int FRAMES_PER_RUN = 36'000;
constexpr double RUNS_PER_HOUR = 6;
constexpr int TOUCH_FRAMES = 1000;

// The whole game run headless: a returning player logs in and stays in the hub, as
// `quillmere --headless` runs it. Left untouched for 1500 frames the party would raid by
// itself (idlePlay measures that), so the player's touch is counted every 1000 frames, as a
// touch on the screen counts it. Reports the seconds one hour of hub frames takes and the
// frames spent in the hub; fails when the game never reached the hub or left it.
void idleHubHour(benchmark::State& state) {
    double seconds = 0;
    int hubFrames = 0;
    GameHarness harness(false, 20261229);
    harness.enterHub();
    if (harness.director().state != Director::STATE_HUB) return state.SkipWithError("never reached the hub");
    Director& director = harness.director();
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        for (int frame = 0; frame < FRAMES_PER_RUN && director.state == Director::STATE_HUB; ++frame) {
            if (frame % TOUCH_FRAMES == 0) director.player->idleTime = 0;
            harness.frames(1);
            ++hubFrames;
        }
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    state.counters["hour_s"] = hubFrames > 0 ? seconds * (FRAMES_PER_RUN * RUNS_PER_HOUR) / hubFrames : 0;
    state.counters["hub_frames"] = hubFrames;
    if (hubFrames < FRAMES_PER_RUN * state.iterations()) state.SkipWithError("the game left the hub");
}

}  // namespace

BENCHMARK(idleHubHour)->Iterations(1)->Unit(benchmark::kMillisecond);
