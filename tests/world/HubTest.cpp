#include <gtest/gtest.h>

#include <string>

#include "actors/Actor.h"
#include "actors/Speech.h"
#include "frame/Director.h"
#include "frame/Game.h"
#include "interface/Confirm.h"
#include "interface/DungeonSelect.h"
#include "interface/QuestManager.h"
#include "interface/UI.h"
#include "platform/engine/Container.h"
#include "platform/engine/TouchEvent.h"
#include "player/Player.h"
#include "services/APIs.h"
#include "services/ArenaShowdown.h"
#include "support/GameHarness.h"
#include "world/LevelManager.h"
#include "world/TileEntity.h"
#include "world/TileEntityManager.h"

namespace {

// The hub laid again for a given progress, with the door bubbles' delays run out.
class HubTest : public ::testing::Test {
protected:
    GameHarness harness{false};
    Director& director() { return harness.director(); }
    LevelManager& level() { return *director().levelManager; }

    void SetUp() override {
        harness.enterHub();
        harness.frames(5);
    }
    void layHub(int resetLevel, bool guest = false) {
        director().player->resetLevel = resetLevel;
        director().game->apis->isGuest = guest;
        level().init(0, "base");
        level().showBaseTooltips();
        harness.frames(90);
    }
    std::string bubbleText(int column, int row) {
        TileEntity* cell = director().tileManager->getTileAt(column, row);
        auto bubble = cell ? cell->linkedSpeech.lock() : nullptr;
        return bubble ? bubble->text : "";
    }
};

TEST_F(HubTest, figuresFollowAscensionLevelAndGuest) {
    struct Case {
        int level;
        bool guest;
        bool shop, beast, weekly, arena;
    };
    const Case cases[] = {
        {5, true, false, false, false, false},
        {0, false, false, false, false, false},
        {1, false, true, true, false, true},
        {2, false, true, true, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level) + (c.guest ? " guest" : ""));
        layHub(c.level, c.guest);
        EXPECT_EQ(level().shopKeeper.lock() != nullptr, c.shop);
        EXPECT_EQ(level().beastmaster.lock() != nullptr, c.beast);
        EXPECT_EQ(level().weeklyEvent.lock() != nullptr, c.weekly);
        EXPECT_EQ(level().arenaShowdown.lock() != nullptr, c.arena);
    }
    ASSERT_TRUE(level().shopKeeper.lock());
    EXPECT_EQ(level().shopKeeper.lock()->posX, 12);
}

TEST_F(HubTest, sanctuaryDoorLocksUntilTheAskedBossesFall) {
    Player& player = *director().player;
    player.clearedBosses.assign(6, false);
    player.clearedBosses[0] = true;
    layHub(0);
    EXPECT_TRUE(director().tileManager->getTileAt(14, 20)->locked);
    EXPECT_EQ(bubbleText(14, 20), "Defeat all bosses first*LOCKED");
    director().tileManager->getTileAt(14, 20)->touch();
    EXPECT_TRUE(director().ui->confirm->hidden);

    player.clearedBosses[1] = true;
    layHub(0);
    EXPECT_FALSE(director().tileManager->getTileAt(14, 20)->locked);
    EXPECT_EQ(bubbleText(14, 20), "Enter...*Sanctuary");
    player.ascendSoul = true;
    director().tileManager->getTileAt(14, 20)->touch();
    Confirm& confirm = *director().ui->confirm;
    EXPECT_EQ(confirm.text, "ARE YOU SURE? ENTERING SANCTUARY WILL MAKE YOU ASCEND");
    confirm.yes();
    EXPECT_EQ(confirm.text, "YOU WILL KEEP ALL ITEMS IN THIS ASCENSION AND UNLOCK NEW FEATURES. CONTINUE?");
    confirm.no();
    harness.frames(5);
    EXPECT_EQ(director().state, Director::STATE_HUB);
}

TEST_F(HubTest, doorBubblesGoUpOncePerHubAndTheDoorWaitsForIt) {
    director().player->resetLevel = 0;
    level().init(0, "base");
    TileEntity* door = director().tileManager->getTileAt(14, 11);
    door->touch();
    EXPECT_FALSE(director().ui->dungeonSelect->opened);
    std::size_t before = director().tooltipList.size();
    level().showBaseTooltips();
    level().showBaseTooltips();
    harness.frames(90);
    EXPECT_EQ(director().tooltipList.size(), before + 2);
    EXPECT_EQ(bubbleText(14, 11), "Enter...*DUNGEONS");
    door->touch();
    EXPECT_TRUE(director().ui->dungeonSelect->opened);
    EXPECT_FALSE(director().player->targetFun);
}

TEST_F(HubTest, figureTapOpensItsPanel) {
    layHub(2);
    ASSERT_TRUE(level().arenaShowdown.lock());
    TouchEvent touch(TOUCH_BEGAN, 0, 0);
    level().arenaShowdown.lock()->bodyImage->dispatchEvent(touch);
    EXPECT_TRUE(director().player->arena->opened);
}

}  // namespace
