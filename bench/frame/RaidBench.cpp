#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <vector>

#include "actors/Hero.h"
#include "app/Director.h"
#include "player/Player.h"
#include "support/AllocationCounter.h"
#include "support/GameHarness.h"
#include "support/LogTally.h"
#include "world/LevelInfo.h"
#include "world/LevelManager.h"

namespace {

// Ten minutes of play at 60 frames a second.
constexpr int RAID_FRAMES = 36'000;

double peakResidentMegabytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

// The attacks the heroes made so far.
double heroAttacks(const Director& director) {
    double attacks = 0;
    for (const auto& hero : director.player->heroes) attacks += hero->totalAttacks;
    return attacks;
}

// The whole game run headless, as `quillmere --headless` runs it: a returning player logs
// in, a party of two level-10 heroes enters Sandy Caverns and raids on its own for ten minutes
// of frames (idle raiding takes it back in after a wipe or a cleared dungeon). Reports the
// wall time of the ten minutes, the deepest floor, the raids entered, the share of frames
// spent in a dungeon, the heap allocations of the median dungeon frame and the process's
// peak resident memory. Fails when the party never left the first floor or never fought.
void raidTenMinutes(benchmark::State& state) {
    double seconds = 0;
    int floors = 0;
    int dungeonFrames = 0;
    double attacks = 0;
    std::vector<uint64_t> allocations;
    allocations.reserve(RAID_FRAMES);
    GameHarness harness(false, 7);
    LogTally tally(harness);
    harness.enterHub();
    if (harness.director().state != Director::STATE_HUB) return state.SkipWithError("never reached the hub");
    Director& director = harness.director();
    harness.seasonParty(2, 9);
    director.player->isIdle = true;
    director.enterDungeon(0);
    harness.frames(10);
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        for (int frame = 0; frame < RAID_FRAMES; ++frame) {
            uint64_t before = AllocationCounter::count();
            harness.frames(1);
            bool inDungeon = director.state == Director::STATE_DUNGEON;
            if (inDungeon) allocations.push_back(AllocationCounter::count() - before);
            floors = std::max(floors, director.levelManager->levelInfo->currentFloor);
            if (inDungeon) ++dungeonFrames;
        }
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    attacks = heroAttacks(director);
    std::sort(allocations.begin(), allocations.end());
    state.counters["ten_minutes_s"] = seconds / static_cast<double>(state.iterations());
    state.counters["deepest_floor"] = floors;
    state.counters["raids"] = tally.raids;
    state.counters["hero_attacks"] = attacks;
    state.counters["dungeon_share"] = dungeonFrames / (static_cast<double>(RAID_FRAMES) * state.iterations());
    state.counters["allocs_per_frame_median"] =
        allocations.empty() ? 0 : static_cast<double>(allocations[allocations.size() / 2]);
    state.counters["peak_rss_mb"] = peakResidentMegabytes();
    if (floors < 2 || attacks == 0) state.SkipWithError("the party never fought its way down a floor");
}

}  // namespace

BENCHMARK(raidTenMinutes)->Iterations(1)->Unit(benchmark::kMillisecond);
