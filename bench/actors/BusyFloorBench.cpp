#include <benchmark/benchmark.h>
#include <time.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "actors/Actor.h"
#include "app/Director.h"
#include "app/Game.h"
#include "base/Random.h"
#include "platform/engine/Container.h"
#include "platform/engine/Image.h"
#include "player/Player.h"
#include "support/GameHarness.h"
#include "world/SpriteEntityManager.h"
#include "world/TileEntity.h"
#include "world/TileEntityManager.h"

namespace {

// This thread's CPU time in milliseconds: unlike the wall clock, not raised by preemption
// while other work shares the machine.
double threadMilliseconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

constexpr int FRAMES = 10'000;
constexpr int MONSTERS = 40;
constexpr int PARTY = 3;
constexpr double ENDLESS_LIFE = 1e12;

// Floor 1 of Sandy Caverns with the fog lifted, three heroes and forty monsters on random
// floor cells, everybody awake and nobody able to die. Each of 10,000 frames of the game is
// timed on its own, the world's pause after a hit counted down as the game's frame does.
// Reports the median, 99th percentile and worst frame in milliseconds, by the wall clock and
// by this thread's CPU time, and the attacks made; fails when nobody attacked.
void busyFloor(benchmark::State& state) {
    std::vector<double> times;
    std::vector<double> cpuTimes;
    std::size_t fighters = 0;
    double attacks = 0;
    GameHarness harness(false, 42);
    harness.enterHub();
    if (harness.director().state != Director::STATE_HUB) return state.SkipWithError("never reached the hub");
    Director& director = harness.director();
    director.player->resetLevel = 1;
    harness.seasonParty(PARTY, 0);
    director.enterDungeon(0);
    harness.frames(10);
    TileEntityManager& tiles = *director.tileManager;
    std::vector<std::pair<int, int>> open;
    for (int x = 0; x < tiles.levelWidth; ++x)
        for (int y = 0; y < tiles.levelHeight; ++y)
            if (TileEntity* cell = tiles.getTileAt(x, y)) {
                cell->hidden = false;
                cell->image->visible = true;
                cell->image->alpha = 1;
                tiles.wake(*cell);
                if (cell->walkable && cell->type == TileEntityManager::TILE_FLOOR) open.push_back({x, y});
            }
    SpriteEntityManager& figures = *director.spriteManager;
    Random& random = *harness.game().random;
    while (figures.enemies.size() < MONSTERS && !open.empty()) {
        auto [x, y] = open[random.rndIndex(open.size())];
        figures.add("enemy", x, y, "sandy");
    }
    for (const auto& figure : figures.sprites)
        if (auto* actor = dynamic_cast<Actor*>(figure.get())) {
            actor->lifeMax = actor->life = ENDLESS_LIFE;
            actor->image->visible = true;
        }
    fighters = figures.enemies.size() + figures.heroes.size();
    for (auto _ : state) {
        times.clear();
        times.reserve(FRAMES);
        cpuTimes.clear();
        cpuTimes.reserve(FRAMES);
        for (int frame = 0; frame < FRAMES; ++frame) {
            auto start = std::chrono::steady_clock::now();
            double cpuStart = threadMilliseconds();
            harness.frames(1);
            cpuTimes.push_back(threadMilliseconds() - cpuStart);
            times.push_back(
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
        }
    }
    for (const auto& figure : figures.sprites)
        if (auto* actor = dynamic_cast<Actor*>(figure.get())) attacks += actor->totalAttacks;
    if (times.empty()) return;
    std::vector<double> sorted = times;
    std::sort(sorted.begin(), sorted.end());
    state.counters["median_ms"] = sorted[sorted.size() / 2];
    state.counters["p99_ms"] = sorted[sorted.size() * 99 / 100];
    state.counters["worst_ms"] = sorted.back();
    std::sort(cpuTimes.begin(), cpuTimes.end());
    state.counters["cpu_median_ms"] = cpuTimes[cpuTimes.size() / 2];
    state.counters["cpu_p99_ms"] = cpuTimes[cpuTimes.size() * 99 / 100];
    state.counters["fighters"] = static_cast<double>(fighters);
    state.counters["attacks"] = attacks;
    if (director.state != Director::STATE_DUNGEON) return state.SkipWithError("the floor was left");
    if (attacks == 0) state.SkipWithError("nobody attacked");
}

}  // namespace

BENCHMARK(busyFloor)->Iterations(1)->Unit(benchmark::kMillisecond);
