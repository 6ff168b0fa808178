/*
 * Measures the cost of updating a full projectile list inside a real game object that is built
 * without running its normal start. The scene is laid by hand: tiles first, then monsters and
 * heroes, who also serve as the shooters. Volleys fill the list and untimed updates spread the
 * projectiles out before measuring begins. Each measured frame then fires, updates under the clock
 * and resets the shooters, and the samples outlive the game so that the counters are worked out
 * after it is torn down.
 */
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "actors/AI.h"
#include "actors/Bullet.h"
#include "actors/Enemy.h"
#include "actors/Hero.h"
#include "app/Director.h"
#include "app/Game.h"
#include "app/Main.h"
#include "interface/TitleAndPause.h"
#include "interface/UI.h"
#include "platform/Platform.h"
#include "platform/RunOptions.h"
#include "platform/engine/Engine.h"
#include "platform/engine/HeadlessRunner.h"
#include "support/BenchGameSetup.h"
#include "world/SpriteEntityManager.h"
#include "world/TileEntityManager.h"

namespace {

constexpr int FLOOR = 40;
constexpr int MONSTERS = 40;
constexpr int HEROES = 3;

// A busy floor: an open 40 x 40 floor walled in, forty monsters and three heroes, and the
// projectile list at its 3000 cap: every projectile bounces about the floor for its whole
// life, piercing whatever it meets, and a new volley replaces the oldest each frame. Times the
// projectile update of one frame; reports the median and the worst frame in milliseconds.
void bulletCapOnBusyFloor(benchmark::State& state) {
    BenchGameSetup setup("bullets");
    PlatformOptions& platformOptions = setup.platformOptions;
    RunOptions& runOptions = setup.runOptions;
    std::vector<double> frames;
    {
        Platform platform(platformOptions);
        Engine engine(runOptions);
        Main app(platform, engine);
        HeadlessRunner runner(engine);
        Director& director = *app.game->director;
        // The state is set directly instead of entering a dungeon, so the floor holds just what is
        // added below.
        director.state = Director::STATE_DUNGEON;
        TileEntityManager& tiles = *director.tileManager;
        SpriteEntityManager& figures = *director.spriteManager;
        tiles.clear();
        figures.clear();
        for (int x = 0; x < FLOOR; ++x)
            for (int y = 0; y < FLOOR; ++y) {
                bool edge = x == 0 || y == 0 || x == FLOOR - 1 || y == FLOOR - 1;
                tiles.addTile(edge ? TileEntityManager::TILE_WALL : TileEntityManager::TILE_FLOOR, x, y);
            }
        // The huge life here and on the actors keeps hits from thinning out the crowd during the
        // run.
        nlohmann::json row = {{"id", "rat"}, {"dungeon", "sandy"}, {"rarity", "common"}, {"health", 1e12}};
        std::vector<std::shared_ptr<Actor>> shooters;
        for (int i = 0; i < MONSTERS; ++i) {
            // Both coordinates stay within 2 to 37, clear of the walls at 0 and 39. The pairs
            // repeat after 36 monsters, so monster 36 starts on the cell of monster 0, at (2, 2).
            auto monster = figures.make<Enemy>(row, 2 + (i * 7) % 36, 2 + (i * 11) % 36);
            monster->lifeMax = monster->life = 1e12;
            shooters.push_back(monster);
        }
        for (int i = 0; i < HEROES; ++i) {
            auto hero = figures.make<Hero>(nlohmann::json{{"id", "warrior"}}, 18 + i, 20);
            hero->lifeMax = hero->life = 1e12;
            hero->active = true;
            shooters.push_back(hero);
        }
        nlohmann::json pattern = {{"id", "benchBounce"}, {"duration", 100000},   {"velocity", 3},
                                  {"spread", 8},         {"spreadAngle", 0.785}, {"movement", "bounce"},
                                  {"pierces", true},     {"phases", false}};
        WorldContext& world = director.world();
        std::size_t next = 0;
        // The counter is captured by reference, so successive volleys go round all 43 shooters;
        // the eight indices 0 to 7 match the pattern's spread of 8.
        auto volley = [&] {
            auto& shooter = shooters[next++ % shooters.size()];
            for (int i = 0; i < 8; ++i) Bullet::fire(world, shooter, {}, "arrow", pattern, i);
        };
        while (director.bulletList.size() < Bullet::MAX_BULLETS) volley();
        // Sixty untimed updates move the projectiles away from their shooters, so the first sample
        // is not taken from tight clusters.
        for (int warm = 0; warm < 60; ++warm)
            director.bulletList.forEachNewestFirst([](Bullet& bullet) { bullet.update(); });
        for (auto _ : state) {
            // Fired before the clock starts, so the cost of creating projectiles stays out of the
            // sample.
            volley();
            auto start = std::chrono::steady_clock::now();
            director.bulletList.forEachNewestFirst([](Bullet& bullet) { bullet.update(); });
            frames.push_back(
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
            // Cleared after the sample is taken, so that every timed update starts with the same
            // value on all shooters.
            for (auto& shooter : shooters) shooter->bulletInvul = 0;
        }
        // One volley of slack: with the cap at 3000, a final size of 2992 still passes.
        if (director.bulletList.size() < Bullet::MAX_BULLETS - 8)
            state.SkipWithError("the list fell below the cap");
        tiles.clear();
        figures.clear();
        director.bulletList.clear();
    }
    // Without samples, both the median index and back() would read from an empty vector.
    if (frames.empty()) return;
    std::sort(frames.begin(), frames.end());
    state.counters["median_ms"] = frames[frames.size() / 2];
    state.counters["worst_ms"] = frames.back();
}

}  // namespace

BENCHMARK(bulletCapOnBusyFloor)->Iterations(600)->Unit(benchmark::kMillisecond);
