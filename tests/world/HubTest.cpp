/*
 * Drives the hub through the game harness: a test sets the player's progress, lays the hub again,
 * then touches doors, figures or bubbles or steps the level's clock, and reads the outcome from
 * panels and actors. Progress decides which figures stand there and whether the sanctuary door is
 * locked, so it is set before the level is laid. The door bubbles come from a separate call and
 * need some frames to appear.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "actors/Actor.h"
#include "actors/Hero.h"
#include "actors/Speech.h"
#include "app/Director.h"
#include "app/Game.h"
#include "base/Embed.h"
#include "interface/Confirm.h"
#include "interface/DialogueManager.h"
#include "interface/DungeonSelect.h"
#include "interface/QuestManager.h"
#include "interface/UI.h"
#include "platform/engine/Container.h"
#include "platform/engine/TouchEvent.h"
#include "player/Beastmaster.h"
#include "player/HubWalk.h"
#include "player/Player.h"
#include "player/Roster.h"
#include "services/APIs.h"
#include "services/ArenaShowdown.h"
#include "services/Shop.h"
#include "support/GameHarness.h"
#include "world/Hub.h"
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
    // The player's state goes in before init, which lays the hub by it; then the bubbles are asked
    // for and given 90 frames. A test may call this again to see the hub in a new state.
    void layHub(int resetLevel, bool guest = false) {
        director().player->resetLevel = resetLevel;
        director().game->apis->isGuest = guest;
        level().init(0, "base");
        level().showBaseTooltips();
        harness.frames(90);
    }
    std::string bubbleText(int column, int row) {
        TileEntity* cell = director().tileManager->getTileAt(column, row);
        // The tile holds a weak link, so a bubble that is gone reads as empty text, just like a
        // missing tile.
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
    // Guest outranks level: level 5 as a guest shows no figure, the same as level 0. The weekly
    // event comes one level after the other three.
    const Case cases[] = {
        {5, true, false, false, false, false},
        {0, false, false, false, false, false},
        {1, false, true, true, false, true},
        {2, false, true, true, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level) + (c.guest ? " guest" : ""));
        layHub(c.level, c.guest);
        EXPECT_EQ(level().hub->shopKeeper.lock() != nullptr, c.shop);
        EXPECT_EQ(level().hub->beastmaster.lock() != nullptr, c.beast);
        EXPECT_EQ(level().hub->weeklyEvent.lock() != nullptr, c.weekly);
        EXPECT_EQ(level().hub->arenaShowdown.lock() != nullptr, c.arena);
    }
    // The last case left the hub laid for level 2, so the shop keeper is there to look at.
    ASSERT_TRUE(level().hub->shopKeeper.lock());
    EXPECT_EQ(level().hub->shopKeeper.lock()->posX, 12);
}

TEST_F(HubTest, sanctuaryDoorLocksUntilTheAskedBossesFall) {
    Player& player = *director().player;
    // One of six bosses is down, which leaves the door shut at level 0; the second one, set
    // further below, opens it.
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
    // The first yes does not ascend: the same panel goes on to a second question, and a no there
    // leaves the party in the hub.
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
    // The bubbles have not been asked for yet, so the door ignores this touch.
    door->touch();
    EXPECT_FALSE(director().ui->dungeonSelect->opened);
    std::size_t before = director().tooltipList.size();
    level().showBaseTooltips();
    level().showBaseTooltips();
    harness.frames(90);
    // Two more bubbles and not four, although the call was made twice.
    EXPECT_EQ(director().tooltipList.size(), before + 2);
    EXPECT_EQ(bubbleText(14, 11), "Enter...*DUNGEONS");
}

TEST_F(HubTest, theDungeonDoorSendsThePartyAndOpensThePanelOnArrival) {
    director().player->resetLevel = 0;
    level().init(0, "base");
    director().player->roster().deployHeroesAt(14, 15);
    level().showBaseTooltips();
    harness.frames(90);
    Player& player = *director().player;
    DungeonSelect& panel = *director().ui->dungeonSelect;
    // A line of the dialogue that waits for nothing more: the door ends it and its bubble goes.
    DialogueManager& dialogue = *director().dialogueManager;
    auto line = Speech::make(director().world(), "Hello*THERE", player.heroes.front());
    dialogue.currentSpeech = line;
    dialogue.inProgress = true;
    dialogue.hasNext = false;
    // One touch ends the waiting line and records the door as the target of the walk, while the
    // panel stays shut until the party arrives.
    director().tileManager->getTileAt(14, 11)->touch();
    EXPECT_TRUE(line->dueRemove);
    EXPECT_FALSE(dialogue.inProgress);
    ASSERT_TRUE(player.hubWalk().targetPos);
    EXPECT_EQ(*player.hubWalk().targetPos, std::make_pair(14, 11));
    EXPECT_FALSE(panel.opened);
    Hero& first = *player.heroes.front();
    int startRow = first.posY;
    int frames = 0;
    // The cap of 600 frames turns a walk that never arrives into a failed assertion instead of an
    // endless loop.
    while (!panel.opened && frames < 600) {
        harness.frames(1);
        ++frames;
    }
    ASSERT_TRUE(panel.opened) << "the party never reached the door";
    EXPECT_GT(frames, 20) << "the panel opened before anyone walked";
    // Rows count downwards, so the walk from row 15 towards the door in row 11 lowers posY.
    EXPECT_LT(first.posY, startRow);
    // Closing drops the walk: the arrival does not open the panel again.
    panel.close();
    EXPECT_FALSE(player.hubWalk().targetPos);
    EXPECT_FALSE(player.hubWalk().targetFun);
    // The party is still near the door, so a target left in place would show itself by opening the
    // panel in these frames.
    harness.frames(60);
    EXPECT_FALSE(panel.opened);
}

TEST_F(HubTest, figureTapOpensItsPanel) {
    layHub(2);
    ASSERT_TRUE(level().hub->arenaShowdown.lock());
    TouchEvent touch(TOUCH_BEGAN, 0, 0);
    // Sent straight to the figure's image, so the touch position plays no part in finding it.
    level().hub->arenaShowdown.lock()->bodyImage->dispatchEvent(touch);
    EXPECT_TRUE(director().player->arena().opened);
}

TEST_F(HubTest, keepersPaceOnTheirPeriodsAndStandWhileAPanelIsOpen) {
    layHub(1);
    auto shop = level().hub->shopKeeper.lock();
    auto beast = level().hub->beastmaster.lock();
    ASSERT_TRUE(shop && beast);
    ASSERT_FALSE(shop->ai);
    // Starting from 0 lets the table below give absolute ticks.
    level().tick = 0;
    struct Step {
        int tick;
        int shopColumn;
        int beastColumn;
    };
    // The shop keeper steps left at 150 and back at 300; the beast keeper right at 180 and
    // back at 330.
    const Step steps[] = {{149, 12, 17}, {150, 11, 17}, {179, 11, 17}, {180, 11, 18},
                          {299, 11, 18}, {300, 12, 18}, {330, 12, 17}, {450, 11, 17}};
    for (const Step& step : steps) {
        SCOPED_TRACE(step.tick);
        while (level().tick < step.tick) level().update();
        EXPECT_EQ(shop->posX, step.shopColumn);
        EXPECT_EQ(beast->posX, step.beastColumn);
        EXPECT_EQ(shop->posY, 17);
    }
    Player& player = *director().player;
    for (bool shopOpen : {true, false}) {
        SCOPED_TRACE(shopOpen ? "shop open" : "beast keeper open");
        (shopOpen ? player.shop().opened : player.beastmaster().opened) = true;
        int tick = level().tick;
        // 400 updates would cover at least two of the shop keeper's steps, which are 150 ticks
        // apart, so an unchanged tick and column show that the clock itself stands still. He waits
        // in column 11, where tick 450 left him.
        for (int i = 0; i < 400; ++i) level().update();
        EXPECT_EQ(level().tick, tick);
        EXPECT_EQ(shop->posX, 11);
        // Both flags are cleared so that the second round tries the beast keeper's panel alone.
        player.shop().opened = player.beastmaster().opened = false;
    }
}

TEST_F(HubTest, aKeepersLineOpensItsPanelWhenTapped) {
    layHub(1);
    auto shop = level().hub->shopKeeper.lock();
    ASSERT_TRUE(shop);
    std::shared_ptr<Speech> line;
    // A period may pass without a line, so up to 30 are tried. The inner loop stops one tick short
    // of the period's end; the single update after it reaches the multiple of SHOP_PERIOD, and the
    // bubbles are searched right then.
    for (int period = 0; period < 30 && !line; ++period) {
        while (level().tick % Hub::SHOP_PERIOD != Hub::SHOP_PERIOD - 1) level().update();
        level().update();
        for (const auto& bubble : director().tooltipList)
            if (bubble->actorTarget.lock() == shop) line = bubble;
    }
    ASSERT_TRUE(line);
    const nlohmann::json& lines = director().game->embed->json["ShopMsg"];
    // Which line comes is left open; it has to be one from the ShopMsg list.
    EXPECT_NE(std::find(lines.begin(), lines.end(), line->text), lines.end());
    for (int i = 0; i < 10; ++i) line->update();
    TouchEvent touch(TOUCH_BEGAN, 0, 0);
    line->touch(&touch);
    EXPECT_TRUE(director().player->shop().opened);
    // Stopping the event keeps the same tap from going on to other listeners, such as whatever
    // lies under the bubble.
    EXPECT_TRUE(touch.isPropagationStopped());
}

}  // namespace
