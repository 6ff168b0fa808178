#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "actors/ActorStats.h"
#include "actors/Hero.h"
#include "frame/Director.h"
#include "platform/engine/Bitmap.h"
#include "platform/engine/HeadlessRunner.h"
#include "player/Player.h"
#include "player/PlayerStats.h"
#include "support/GameHarness.h"
#include "world/LevelInfo.h"
#include "world/LevelManager.h"
#include "world/SpriteEntityManager.h"

namespace {

// The whole game with the shipped content and a fixed seed: a party of three heroes raids
// Sandy Caverns floor after floor by itself. Monsters fight back, drop gear, consumables and
// gold on their deaths, and the heroes walk over the loot and take it.
TEST(RaidLoot, aPartyFightsAndLootsSeveralFloors) {
    GameHarness harness(false, 11);
    Director& director = harness.director();
    harness.enterHub();
    ASSERT_EQ(director.state, Director::STATE_HUB);
    for (int i = 0; i < 3; ++i) {
        Hero& hero = *director.player->heroes[i];
        hero.active = true;
        hero.levelUp(9, false);
        hero.lifeMax = hero.life = hero.stats->health;
    }
    director.enterDungeon(0);
    harness.frames(10);
    ASSERT_EQ(director.state, Director::STATE_DUNGEON);
    LevelInfo& info = *director.levelManager->levelInfo;
    PlayerStats& stats = *director.player->stats;
    const char* keep = std::getenv("QUILLMERE_KEEP_SHOTS");
    bool shot = false;
    int frame = 0;
    for (; frame < 60000 && info.currentFloor < 4 && director.state == Director::STATE_DUNGEON; frame += 10) {
        harness.frames(10);
        if (keep && !shot && director.spriteManager->items.size() >= 2) {
            shot = true;
            harness.runner->screenshot().savePng(std::string(keep) + "/loot.png");
        }
    }
    EXPECT_GE(info.currentFloor, 3) << "after " << frame << " frames";
    EXPECT_GT(stats.raidEnemies, 5);
    EXPECT_GT(stats.raidItems, 0);
    EXPECT_GT(stats.raidGold, 0);
    EXPECT_GT(stats.value("itemsLooted"), 0);
    EXPECT_GT(stats.value("enemiesKilled"), 5);
}

}  // namespace
