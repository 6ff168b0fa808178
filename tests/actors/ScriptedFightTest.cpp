#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "actors/AI.h"
#include "actors/ActorStats.h"
#include "actors/Enemy.h"
#include "actors/Hero.h"
#include "base/DelayClock.h"
#include "base/Random.h"
#include "support/WorldFixture.h"
#include "world/LevelManager.h"
#include "world/SpriteEntityManager.h"
#include "world/TileEntityManager.h"

namespace {

// A corridor of eleven cells; a hero with fixed numbers at its west end and two monsters
// further east. No critical hits, no knockback, no random steps in reach: the fight is the
// same on every run.
class ScriptedFightTest : public WorldFixture {
protected:
    ScriptedFightTest() {
        level().roomList.clear();
        builder.random->seed(20261229);
        layFloor(1, 5, 11, 1);
        world().state = WorldContext::STATE_DUNGEON;
    }

    // One frame of the world: every figure's update, then the delayed calls.
    void runFrame() {
        figures().update();
        world().delays.advanceTime(1.0 / 60);
    }

    static void fixStats(Actor& figure, double damage, double attackSpeed, double moveSpeed) {
        ActorStats& stats = *figure.stats;
        stats.attackDamage = damage;
        stats.attackSpeed = attackSpeed;
        stats.moveSpeed = moveSpeed;
        stats.critChance = 0;
        stats.knockback = 0;
        stats.range = 1;
        stats.lifeSteal = 0;
        stats.intelligence = 0;
        figure.sleep = 0;
    }
};

struct Frame {
    int hero;
    int near;
    int far;
};

TEST_F(ScriptedFightTest, aHeroClearsTwoMonstersBlowByBlow) {
    auto fighter = hero(2, 5);
    fighter->lifeMax = fighter->life = 500;
    fixStats(*fighter, 100, 1, 2);
    auto near = monster(6, 5, 150);
    auto far = monster(9, 5, 150);
    for (Enemy* m : {near.get(), far.get()}) fixStats(*m, 20, 0.5, 1);

    std::vector<Frame> trace;
    for (int frame = 0; frame < 900; ++frame) {
        runFrame();
        trace.push_back(
            {static_cast<int>(fighter->life), static_cast<int>(near->life), static_cast<int>(far->life)});
    }

    // Each change of life is one blow: the hero's take 100, the monsters' 20.
    std::vector<int> heroBlows, monsterBlows;
    for (std::size_t f = 1; f < trace.size(); ++f) {
        SCOPED_TRACE("frame " + std::to_string(f));
        const Frame& before = trace[f - 1];
        const Frame& now = trace[f];
        for (auto [was, is] : {std::pair{before.near, now.near}, std::pair{before.far, now.far}}) {
            if (was == is) continue;
            EXPECT_EQ(was - std::max(is, 0), std::min(100, was));
            heroBlows.push_back(static_cast<int>(f));
        }
        if (before.hero != now.hero) {
            EXPECT_EQ(before.hero - now.hero, 20);
            monsterBlows.push_back(static_cast<int>(f));
        }
    }
    // The schedule of this seed: the hero walks three cells (15 frames a step with the
    // boosts), winds up on the near monster, kills it with its second blow, walks on and
    // kills the far one; each monster lands one blow before it falls.
    EXPECT_EQ(heroBlows, (std::vector<int>{72, 136, 216, 280}));
    EXPECT_EQ(monsterBlows, (std::vector<int>{109, 230}));

    // Two blows for each monster, the near one first; then the hero stands alone.
    ASSERT_EQ(heroBlows.size(), 4u);
    EXPECT_LE(trace[heroBlows[1]].near, 0);
    EXPECT_EQ(trace[heroBlows[1]].far, 150);
    EXPECT_LE(trace.back().far, 0);
    EXPECT_TRUE(near->dead);
    EXPECT_TRUE(far->dead);
    // On one target the blows follow each other by the recovery plus the wind-up:
    // 60 / (1.5 x 1) + 60 / (2.5 x 1) = 40 + 24 frames.
    EXPECT_EQ(heroBlows[1] - heroBlows[0], 64);
    EXPECT_EQ(heroBlows[3] - heroBlows[2], 64);
    EXPECT_EQ(fighter->life, 500 - 20 * static_cast<int>(monsterBlows.size()));
    EXPECT_FALSE(fighter->dead);
    // The dead leave the monster list at once and the map 1.25 seconds later.
    EXPECT_TRUE(figures().enemies.empty());
    EXPECT_FALSE(near->onMap());
}

}  // namespace
