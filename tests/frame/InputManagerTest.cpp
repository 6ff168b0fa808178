/*
 * Drives the input handling of the running game from outside: touches and key codes go in through
 * the engine, and the tests read back panels, the Director's state, the pressed table and the exit
 * question. Touches land on a probe picture laid over everything, whose name decides whether they
 * count as empty. Outcomes depend on the state, be it title, hub, dungeon or pause, and often on
 * whether a key goes down or up, so the order of events in a test matters.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "actors/Speech.h"
#include "frame/Director.h"
#include "frame/Game.h"
#include "frame/InputManager.h"
#include "frame/LayerManager.h"
#include "interface/Confirm.h"
#include "interface/DungeonSelect.h"
#include "interface/UI.h"
#include "platform/Platform.h"
#include "platform/RunOptions.h"
#include "platform/engine/Container.h"
#include "platform/engine/Engine.h"
#include "platform/engine/HeadlessRunner.h"
#include "platform/engine/Quad.h"
#include "platform/engine/TouchProcessor.h"
#include "platform/storage/Storage.h"
#include "player/AscendedWisdom.h"
#include "player/Combinator.h"
#include "player/Gold.h"
#include "player/Inventory.h"
#include "player/ItemUI.h"
#include "player/Player.h"
#include "services/SaveData.h"
#include "services/WeeklyEvent.h"
#include "support/GameHarness.h"

namespace {

// An item view that only counts its drops.
struct CountingItem : ItemUI {
    using ItemUI::ItemUI;
    int drops = 0;
    // Still runs the real drop after counting, so a release also ends the drag; the touch test
    // checks this through draggedItem.
    void drop() override {
        ++drops;
        ItemUI::drop();
    }
};

class InputManagerTest : public ::testing::Test {
protected:
    GameHarness harness;
    Game& game = harness.game();
    Director& director = harness.director();
    Player& player = *director.player;
    UI& ui = *director.ui;
    InputManager& input = *game.input;
    std::shared_ptr<Quad> probe = std::make_shared<Quad>(40, 40);
    Point probeCentre;

    // A picture on top of everything, so taps on it reach the root from it.
    void SetUp() override {
        game.root->addChild(probe);
        // Taken after addChild, since a global position depends on the parents. 20, 20 is the
        // middle of the 40 by 40 picture.
        probeCentre = probe->localToGlobal(20, 20);
    }
    void tapProbe(const std::string& name) {
        probe->name = name;
        harness.tap(probeCentre.x, probeCentre.y);
    }
    void key(std::uint32_t code, bool down) { harness.engine->sendKey(code, down); }
    void back(bool down) { key(InputManager::BACK_KEY, down); }
    // Checks the text as well, so another question in the same dialog does not count.
    bool asksToExit() const {
        return ui.confirm->visible && ui.confirm->text == "DO YOU WANT TO EXIT THE APP?";
    }
};

TEST_F(InputManagerTest, aTapOnAnUnnamedPictureClosesThePanelsOutsideTheTitleOnly) {
    struct Case {
        bool inHub;
        const char* name;
        bool closes;
    };
    // The title case comes first because enterHub leaves the title and nothing here goes back.
    for (Case c : {Case{false, "", false}, Case{true, "", true}, Case{true, "door", false}}) {
        SCOPED_TRACE(std::string(c.inHub ? "hub " : "title ") + c.name);
        if (c.inHub && director.state == Director::STATE_MENU) harness.enterHub();
        // Set again for each case, since the one before may have closed them.
        player.inventory->opened = true;
        player.ascendedWisdom->opened = true;
        tapProbe(c.name);
        EXPECT_EQ(player.inventory->opened, !c.closes);
        EXPECT_EQ(player.ascendedWisdom->opened, !c.closes);
        EXPECT_FALSE(input.mouseDown);
    }
}

TEST_F(InputManagerTest, aTouchKeepsItsPositionHoldsTheMouseAndDropsTheDraggedItemOnRelease) {
    harness.enterHub();
    CountingItem item(&director);
    item.drag();
    probe->name = "button";
    harness.engine->touches().down(probeCentre.x, probeCentre.y);
    EXPECT_TRUE(input.mouseDown);
    // The position is kept in whole pixels, so the expectation drops the fraction too.
    EXPECT_EQ(input.globalX, static_cast<int>(probeCentre.x));
    EXPECT_EQ(input.globalY, static_cast<int>(probeCentre.y));
    EXPECT_EQ(item.drops, 0);
    harness.engine->touches().up(probeCentre.x, probeCentre.y);
    EXPECT_FALSE(input.mouseDown);
    EXPECT_EQ(item.drops, 1);
    EXPECT_EQ(ui.draggedItem, nullptr);
}

TEST_F(InputManagerTest, aTouchDownLeavesThePauseOnlyOnceThePauseScreenHasFadedIn) {
    harness.enterHub();
    game.pause();
    // The limit is strict: at 0.3 the tap is ignored, at 0.31 it resumes the game.
    game.layer->pause->alpha = 0.3;
    tapProbe("");
    EXPECT_EQ(director.state, Director::STATE_PAUSE);
    game.layer->pause->alpha = 0.31;
    tapProbe("");
    EXPECT_EQ(director.state, Director::STATE_HUB);
}

TEST_F(InputManagerTest, backInTheHubAsksToExitOnReleaseUnlessItClosedAPanel) {
    harness.enterHub();
    back(true);
    EXPECT_FALSE(ui.confirm->visible);
    back(false);
    EXPECT_TRUE(asksToExit());
    // Puts the question away, so a visible dialog further down could only come from the second use
    // of the key.
    ui.confirm->answerNo();

    player.inventory->opened = true;
    player.weeklyEvent->opened = true;
    ui.dungeonSelect->opened = true;
    back(true);
    back(false);
    EXPECT_FALSE(player.inventory->opened);
    EXPECT_FALSE(player.weeklyEvent->opened);
    EXPECT_FALSE(ui.dungeonSelect->opened);
    EXPECT_FALSE(ui.confirm->visible);
    EXPECT_FALSE(harness.engine->quitRequested());
}

TEST_F(InputManagerTest, yesToTheExitQuestionSavesBeforeTheProgramEnds) {
    harness.enterHub();
    player.gold->amount = 4321;
    back(true);
    back(false);
    ASSERT_TRUE(asksToExit());
    ui.confirm->answerYes();
    ASSERT_TRUE(harness.engine->quitRequested());
    // The run ends as the program's own loop ends it, with the app's exit event.
    RunOptions options;
    options.frames = 10;
    harness.runner->runWithOptions(options);
    // Read from storage, not from the player, so a save that did not happen would show.
    nlohmann::json saved = harness.platform->storage().read(SaveData::RECORD_NAME);
    ASSERT_TRUE(saved.contains("gold"));
    EXPECT_EQ(saved["gold"], 4321);
}

TEST_F(InputManagerTest, aTouchEndsIdleRaidingAndAHeroGreetsThePlayerOnce) {
    harness.enterHub();
    player.isIdle = true;
    // Counts instead of looking for one, so that a second greeting after the next tap would show
    // as 2.
    auto greetings = [&] {
        int count = 0;
        for (const auto& bubble : director.tooltipList)
            if (bubble->text == "Oh! You are back,*Welcome!") ++count;
        return count;
    };
    tapProbe("named");
    EXPECT_FALSE(player.isIdle);
    EXPECT_EQ(greetings(), 1);
    tapProbe("named");
    EXPECT_EQ(greetings(), 1);
}

TEST_F(InputManagerTest, backLeavesTheWisdomPanelToTheEmptyTap) {
    harness.enterHub();
    // Unlike the inventory, this panel ignores the back key, so nothing counts as closed and the
    // exit question follows.
    player.ascendedWisdom->opened = true;
    back(true);
    back(false);
    EXPECT_TRUE(player.ascendedWisdom->opened);
    EXPECT_TRUE(asksToExit());
}

TEST_F(InputManagerTest, backOnTheTitleAsksOnPressAndYesClosesTheApp) {
    // On the title the question does not wait for the release, and the release must not take it
    // away again.
    back(true);
    EXPECT_TRUE(asksToExit());
    back(false);
    EXPECT_TRUE(asksToExit());
    ui.confirm->answerYes();
    EXPECT_TRUE(harness.engine->quitRequested());
}

TEST_F(InputManagerTest, backPausesADungeonAndResumesTheHubPauseWithTheExitQuestion) {
    harness.enterHub();
    game.pause();
    back(true);
    // The press already resumes the hub; the release that follows still asks, since leaving a
    // pause does not count as closing a panel.
    EXPECT_EQ(director.state, Director::STATE_HUB);
    back(false);
    EXPECT_TRUE(asksToExit());
    ui.confirm->answerNo();

    director.enterDungeon(0, false, false);
    // In a dungeon a full press and release ends in the pause, with no exit question.
    back(true);
    back(false);
    EXPECT_EQ(director.state, Director::STATE_PAUSE);
    EXPECT_FALSE(ui.confirm->visible);
}

TEST_F(InputManagerTest, shiftShowsTheQuickSellButtonWhileHeld) {
    harness.enterHub();
    Inventory& bag = *player.inventory;
    key(InputManager::KEY_QUICK_SELL, true);
    EXPECT_TRUE(input.pressed["a"]);
    EXPECT_DOUBLE_EQ(bag.quickSellAlpha, 1);
    key(InputManager::KEY_QUICK_SELL, false);
    EXPECT_FALSE(input.pressed["a"]);
    // 0.3 is the resting look; it returns on release unless isQuickSell is on, as the second half
    // shows.
    EXPECT_DOUBLE_EQ(bag.quickSellAlpha, 0.3);

    key(InputManager::KEY_QUICK_SELL, true);
    bag.isQuickSell = true;
    key(InputManager::KEY_QUICK_SELL, false);
    EXPECT_DOUBLE_EQ(bag.quickSellAlpha, 1);
}

TEST_F(InputManagerTest, theCKeyTogglesTheCombinatorOnlyWhileItsIconIsShown) {
    harness.enterHub();
    Combinator& combinator = *player.combinator;
    // While the icon is hidden the key does nothing; after show, each press toggles the panel,
    // with no release sent in between.
    combinator.hide();
    key(InputManager::KEY_COMBINATOR, true);
    EXPECT_FALSE(combinator.opened);
    combinator.show();
    key(InputManager::KEY_COMBINATOR, true);
    EXPECT_TRUE(combinator.opened);
    key(InputManager::KEY_COMBINATOR, true);
    EXPECT_FALSE(combinator.opened);
}

TEST_F(InputManagerTest, releasingAHeldQuickSlotKeyDropsTheDraggedItem) {
    harness.enterHub();
    CountingItem item(&director);
    item.drag();
    // A release with no press before it must not drop anything. Offset 1 from the first slot key
    // is the second slot, recorded as "2".
    key(InputManager::KEY_SLOT_FIRST + 1, false);
    EXPECT_EQ(item.drops, 0);
    key(InputManager::KEY_SLOT_FIRST + 1, true);
    EXPECT_TRUE(input.pressed["2"]);
    key(InputManager::KEY_SLOT_FIRST + 1, false);
    EXPECT_EQ(item.drops, 1);
    EXPECT_FALSE(input.pressed["2"]);
}

}  // namespace
