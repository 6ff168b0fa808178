#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "actors/ActorStats.h"
#include "actors/Hero.h"
#include "app/Director.h"
#include "base/PlayerStats.h"
#include "platform/engine/Bitmap.h"
#include "platform/engine/HeadlessRunner.h"
#include "player/Player.h"
#include "support/GameHarness.h"
#include "world/LevelInfo.h"
#include "world/LevelManager.h"
#include "world/SpriteEntityManager.h"

namespace {

// The whole game with the shipped content and a fixed seed: a party of two level-20 heroes raids
// Sandy Caverns floor after floor by itself. Monsters fight back, drop gear, consumables and
// gold on their deaths, and the heroes walk over the loot and take it. (At ascension level 0
// two heroes take the stairs: a third active one would stay in the hub.)
TEST(RaidLoot, aPartyFightsAndLootsSeveralFloors) {
    GameHarness harness(false, 18);
    Director& director = harness.director();
    harness.enterHub();
    ASSERT_EQ(director.state, Director::STATE_HUB);
    harness.seasonParty(2, 19);
    director.enterDungeon(0);
    harness.frames(10);
    ASSERT_EQ(director.state, Director::STATE_DUNGEON);
    LevelInfo& info = *director.levelManager->levelInfo;
    PlayerStats& stats = director.player->stats();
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
    EXPECT_GT(stats.map["itemsLooted"], 0);
    EXPECT_GT(stats.map["enemiesKilled"], 5);
}

}  // namespace
