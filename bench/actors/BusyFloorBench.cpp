#include <benchmark/benchmark.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "actors/Actor.h"
#include "actors/Hero.h"
#include "frame/Director.h"
#include "frame/Game.h"
#include "frame/Main.h"
#include "frame/MyUtils.h"
#include "interface/Terms.h"
#include "interface/TitleAndPause.h"
#include "interface/UI.h"
#include "platform/Platform.h"
#include "platform/RunOptions.h"
#include "platform/engine/Container.h"
#include "platform/engine/Engine.h"
#include "platform/engine/HeadlessRunner.h"
#include "platform/engine/Image.h"
#include "player/Player.h"
#include "support/BenchGameSetup.h"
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
// floor cells, everybody awake and nobody able to die: the world's update of each of
// 10,000 frames is timed on its own. Reports the median and the worst frame in
// milliseconds, by the wall clock and by this thread's CPU time (the target is a median
// under 0.2 ms).
void busyFloor(benchmark::State& state) {
    BenchGameSetup setup("busy");
    PlatformOptions& platformOptions = setup.platformOptions;
    RunOptions& runOptions = setup.runOptions;
    std::vector<double> times;
    std::vector<double> cpuTimes;
    std::size_t fighters = 0;
    double attacks = 0;
    {
        Platform platform(platformOptions);
        Engine engine(runOptions);
        Main app(platform, engine);
        HeadlessRunner runner(engine);
        Director& director = *app.game->director;
        app.game->utils->seed(42);
        app.game->terms->agree();  // a player past the consent panel
        director.ui->titleAndPause->play();
        runner.runFrames(200);
        director.player->resetLevel = 1;
        for (int i = 0; i < PARTY; ++i) director.player->heroes[i]->active = true;
        director.enterDungeon(0);
        runner.runFrames(10);
        TileEntityManager& tiles = *director.tileManager;
        std::vector<std::pair<int, int>> open;
        for (int x = 0; x < tiles.levelWidth; ++x)
            for (int y = 0; y < tiles.levelHeight; ++y)
                if (TileEntity* cell = tiles.getTileAt(x, y)) {
                    cell->hidden = false;
                    cell->image->visible = true;
                    cell->image->alpha = 1;
                    if (cell->walkable && cell->type == TileEntityManager::TILE_FLOOR) open.push_back({x, y});
                }
        SpriteEntityManager& figures = *director.spriteManager;
        while (figures.enemies.size() < MONSTERS && !open.empty()) {
            auto [x, y] = open[app.game->utils->rndIndex(open.size())];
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
                director.update(1.0 / 60);
                cpuTimes.push_back(threadMilliseconds() - cpuStart);
                times.push_back(
                    std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                        .count());
            }
        }
        for (const auto& figure : figures.sprites)
            if (auto* actor = dynamic_cast<Actor*>(figure.get())) attacks += actor->totalAttacks;
    }
    if (times.empty()) return;
    std::vector<double> sorted = times;
    std::sort(sorted.begin(), sorted.end());
    state.counters["median_ms"] = sorted[sorted.size() / 2];
    state.counters["worst_ms"] = sorted.back();
    std::sort(cpuTimes.begin(), cpuTimes.end());
    state.counters["cpu_median_ms"] = cpuTimes[cpuTimes.size() / 2];
    state.counters["cpu_worst_ms"] = cpuTimes.back();
    state.counters["p99_ms"] = sorted[sorted.size() * 99 / 100];
    state.counters["fighters"] = static_cast<double>(fighters);
    state.counters["attacks"] = attacks;
}

}  // namespace

BENCHMARK(busyFloor)->Iterations(1)->Unit(benchmark::kMillisecond);
