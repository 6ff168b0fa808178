#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "actors/AI.h"
#include "actors/Actor.h"
#include "actors/ActorStats.h"
#include "actors/Hero.h"
#include "frame/Director.h"
#include "platform/engine/Bitmap.h"
#include "platform/engine/HeadlessRunner.h"
#include "player/Player.h"
#include "support/GameHarness.h"
#include "world/LevelInfo.h"
#include "world/LevelManager.h"
#include "world/SpriteEntityManager.h"

namespace {

TEST(PartyClearsFloor, sandyCavernsFloorOneToStairs) {
    GameHarness harness(false, 7);
    Director& director = harness.director();
    harness.enterHub();
    ASSERT_EQ(director.state, Director::STATE_HUB);
    for (int i = 0; i < 2; ++i) {
        Hero& hero = *director.player->heroes[i];
        hero.active = true;
        hero.levelUp(9, false);
        hero.lifeMax = hero.life = hero.stats->health;
    }
    director.enterDungeon(0);
    harness.frames(10);
    ASSERT_EQ(director.state, Director::STATE_DUNGEON);
    LevelInfo& info = *director.levelManager->levelInfo;
    ASSERT_EQ(info.currentFloor, 1);
    std::size_t start = director.spriteManager->enemies.size();
    int frame = 0;
    for (; frame < 30000 && info.currentFloor == 1; frame += 60) {
        harness.frames(60);
        if (frame == 540)
            if (const char* keep = std::getenv("QUILLMERE_KEEP_SHOTS"))
                harness.runner->screenshot().savePng(std::string(keep) + "/fight.png");
        if (frame % 600 == 0) {
            std::string line =
                std::to_string(frame) + " monsters " + std::to_string(director.spriteManager->enemies.size());
            for (auto& hero : director.player->heroes)
                if (hero->active)
                    line += " | " + hero->id + " (" + std::to_string(hero->posX) + "," +
                            std::to_string(hero->posY) + ") " + hero->ai->state + " life " +
                            std::to_string(static_cast<int>(hero->life)) + " " + hero->ai->targetting;
            std::printf("%s\n", line.c_str());
        }
    }
    std::printf("start monsters %zu, frames %d, floor %d\n", start, frame, info.currentFloor);
    EXPECT_EQ(info.currentFloor, 2);
    if (const char* keep = std::getenv("QUILLMERE_KEEP_SHOTS"))
        harness.runner->screenshot().savePng(std::string(keep) + "/floor2.png");
}

}  // namespace
