/*
 * Plays one dungeon floor in a headless game with no input after the party is sent in. The run
 * advances ten frames at a time and notes along the way whether a hero attacked and whether one
 * headed for the stairs, since neither can be read back once the floor has changed. The
 * expectations after the loop judge those notes.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "actors/AI.h"
#include "actors/Actor.h"
#include "actors/ActorStats.h"
#include "actors/Hero.h"
#include "app/Director.h"
#include "platform/engine/Bitmap.h"
#include "platform/engine/HeadlessRunner.h"
#include "player/Player.h"
#include "support/GameHarness.h"
#include "world/LevelInfo.h"
#include "world/LevelManager.h"
#include "world/SpriteEntityManager.h"

namespace {

// The whole game with a fixed seed: a party of two level-10 heroes enters Sandy Caverns,
// finds the monsters room by room by itself, kills every one of them, walks to the down
// stairs and goes down to floor 2.
TEST(PartyClearsFloor, sandyCavernsFloorOneToTheStairs) {
    GameHarness harness(false, 5);
    Director& director = harness.director();
    harness.enterHub();
    ASSERT_EQ(director.state, Director::STATE_HUB);
    harness.seasonParty(2, 9);
    director.enterDungeon(0);
    harness.frames(10);
    ASSERT_EQ(director.state, Director::STATE_DUNGEON);
    LevelInfo& info = *director.levelManager->levelInfo;
    ASSERT_EQ(info.currentFloor, 1);
    ASSERT_GT(director.spriteManager->enemies.size(), 0u);

    const char* keep = std::getenv("QUILLMERE_KEEP_SHOTS");
    bool fought = false, headedForStairs = false;
    std::size_t monstersLeft = director.spriteManager->enemies.size();
    int frame = 0;
    for (; frame < 20000 && info.currentFloor == 1; frame += 10) {
        // Counted before the step, so the last value still belongs to floor 1. Read after the
        // loop, the list could already hold the monsters of floor 2.
        monstersLeft = director.spriteManager->enemies.size();
        harness.frames(10);
        for (const auto& hero : director.player->heroes) {
            if (!hero->active) continue;
            // An attack is a passing state, so the first one seen is latched, and the picture is
            // taken once.
            if (hero->attacking && !fought) {
                fought = true;
                if (keep) harness.runner->screenshot().savePng(std::string(keep) + "/fight.png");
            }
            if (hero->ai->targetting == "stairs") headedForStairs = true;
        }
    }
    EXPECT_TRUE(fought);
    EXPECT_TRUE(headedForStairs);
    EXPECT_EQ(monstersLeft, 0u);
    // At most 2000 steps run; a party that gets stuck ends here still on floor 1.
    EXPECT_EQ(info.currentFloor, 2) << "after " << frame << " frames";
    EXPECT_EQ(director.state, Director::STATE_DUNGEON);
    EXPECT_NE(harness.logText().find("SET STATE: dungeon"), std::string::npos);
    for (const auto& hero : director.player->heroes)
        if (hero->active) {
            EXPECT_FALSE(hero->dead) << hero->id;
        }
    if (keep) {
        harness.frames(60);
        harness.runner->screenshot().savePng(std::string(keep) + "/floor2.png");
    }
}

}  // namespace
