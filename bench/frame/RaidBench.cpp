#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>

#include "actors/ActorStats.h"
#include "actors/Hero.h"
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
#include "player/Player.h"
#include "support/BenchGameSetup.h"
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

// The whole game run headless, as `quillmere --headless` runs it: logged in, a party of two
// level-10 heroes enters Sandy Caverns and raids on its own for ten minutes of frames (idle
// raiding takes it back in after a wipe or a cleared dungeon). Reports the wall time of the
// ten minutes, the deepest floor, the share of frames spent in a dungeon and the process's
// peak resident memory (the targets: at
// most 2 s and 150 MB).
void raidTenMinutes(benchmark::State& state) {
    BenchGameSetup setup("raid");
    PlatformOptions& platformOptions = setup.platformOptions;
    RunOptions& runOptions = setup.runOptions;
    runOptions.seed = 7;
    double seconds = 0;
    int floors = 0;
    int dungeonFrames = 0;
    {
        Platform platform(platformOptions);
        Engine engine(runOptions);
        Main app(platform, engine);
        HeadlessRunner runner(engine);
        Director& director = *app.game->director;
        app.game->terms->agree();  // a player past the consent panel
        director.ui->titleAndPause->play();
        for (int i = 0; i < 600 && director.state != Director::STATE_HUB; ++i) runner.runFrames(1);
        if (director.state != Director::STATE_HUB) state.SkipWithError("never reached the hub");
        Player& player = *director.player;
        for (auto& hero : player.heroes) {
            if (!hero->active) continue;
            hero->levelUp(9, false);
            hero->lifeMax = hero->life = hero->stats->health;
        }
        player.isIdle = true;
        director.enterDungeon(0);
        runner.runFrames(10);
        for (auto _ : state) {
            auto start = std::chrono::steady_clock::now();
            for (int frame = 0; frame < RAID_FRAMES; ++frame) {
                runner.runFrames(1);
                floors = std::max(floors, director.levelManager->levelInfo->currentFloor);
                if (director.state == Director::STATE_DUNGEON) ++dungeonFrames;
            }
            seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        }
    }
    state.counters["ten_minutes_s"] = seconds / static_cast<double>(state.iterations());
    state.counters["deepest_floor"] = floors;
    state.counters["dungeon_share"] = dungeonFrames / (static_cast<double>(RAID_FRAMES) * state.iterations());
    state.counters["peak_rss_mb"] = peakResidentMegabytes();
}

}  // namespace

BENCHMARK(raidTenMinutes)->Iterations(1)->Unit(benchmark::kMillisecond);
