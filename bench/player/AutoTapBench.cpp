/*
 * Measures one God Hand update in a real headless game that is brought to a dungeon floor by the
 * usual steps: consent, play, party, dungeon. Monsters are then placed away from the fastest hero,
 * and no game frame runs after that, so the distances hold while the hand alone is updated. The
 * game lives in an inner block and saves to a temporary folder of its own, which is deleted once
 * the block has ended.
 */
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "actors/Hero.h"
#include "app/Director.h"
#include "app/Game.h"
#include "app/Main.h"
#include "base/Random.h"
#include "interface/Terms.h"
#include "interface/TitleAndPause.h"
#include "interface/UI.h"
#include "platform/Platform.h"
#include "platform/RunOptions.h"
#include "platform/engine/Engine.h"
#include "platform/engine/HeadlessRunner.h"
#include "player/GodHand.h"
#include "player/Player.h"
#include "player/Roster.h"
#include "world/SpriteEntityManager.h"
#include "world/TileEntityManager.h"

namespace {

constexpr std::size_t MONSTERS = 40;
constexpr int PARTY = 3;

// Floor 1 of Sandy Caverns with three heroes at full life and forty monsters, none within
// the hand's reach of the fastest hero: the automatic tap finds nothing to act on, keeps its
// charge and so scans the 121 cells around that hero every frame. Times one God Hand update
// (the target is under 20 microseconds).
void autoTapWithNothingInReach(benchmark::State& state) {
    // The process id in the name keeps two runs at the same time from sharing a save folder.
    auto folder =
        std::filesystem::temp_directory_path() / ("quillmere-autotap-" + std::to_string(::getpid()));
    // Clears what an earlier process with the same id may have left, so the game starts without an
    // old save.
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    PlatformOptions platformOptions;
    platformOptions.saveDir = folder.string();
    platformOptions.headless = true;
    platformOptions.logToStderr = false;
    platformOptions.scriptedBackend = true;
    RunOptions runOptions;
    runOptions.headless = true;
    {
        Platform platform(platformOptions);
        Engine engine(runOptions);
        Main app(platform, engine);
        HeadlessRunner runner(engine);
        Director& director = *app.game->director;
        // Seeded before play starts, so that the random choices, including the monsters' cells, do
        // not vary with the start-up seed.
        app.game->random->seed(42);
        app.game->terms->agree();  // a player past the consent panel
        director.ui->titleAndPause->play();
        runner.runFrames(200);
        Player& player = *director.player;
        player.resetLevel = 1;
        for (int i = 0; i < PARTY; ++i) player.heroes[i]->active = true;
        director.enterDungeon(0);
        runner.runFrames(10);
        // Looked up after the ten dungeon frames, because the cell filter below needs the hero's
        // position on this floor.
        Hero* fastest = player.roster().fastestHero();
        TileEntityManager& tiles = *director.tileManager;
        std::vector<std::pair<int, int>> open;
        // A cell must lie beyond the reach in both x and y, which is stricter than being out of
        // reach: one far off to the side but on the hero's own row is left out too.
        for (int x = 0; x < tiles.levelWidth; ++x)
            for (int y = 0; y < tiles.levelHeight; ++y)
                if (TileEntity* cell = tiles.getTileAt(x, y); cell && cell->walkable &&
                                                              std::abs(x - fastest->posX) > GodHand::REACH &&
                                                              std::abs(y - fastest->posY) > GodHand::REACH)
                    open.push_back({x, y});
        SpriteEntityManager& figures = *director.spriteManager;
        // The empty check ends the loop when no cell qualifies, since a random index needs at
        // least one entry; the shortfall is then reported after the timing.
        while (figures.enemies.size() < MONSTERS && !open.empty()) {
            auto [x, y] = open[app.game->random->rndIndex(open.size())];
            figures.add("enemy", x, y, "sandy");
        }
        for (auto& hero : player.heroes) hero->life = hero->lifeMax;
        GodHand& hand = player.godHand();
        for (auto _ : state) {
            // Refilled before each update, so every iteration starts from the same charge whatever
            // the previous one did to it.
            hand.currentCharge = 100;
            hand.update();
        }
        // This is the charge after the last update, so a tap that had spent some of it would show
        // here.
        state.counters["charge"] = hand.currentCharge;
        state.counters["monsters"] = static_cast<double>(figures.enemies.size());
        if (figures.enemies.size() < MONSTERS) state.SkipWithError("fewer monsters than asked");
    }
    // Runs after the inner block has destroyed the game and platform, so they are gone before
    // their save folder is.
    std::filesystem::remove_all(folder);
}

}  // namespace

BENCHMARK(autoTapWithNothingInReach)->Unit(benchmark::kMicrosecond);
