/*
 * Checks the corner buttons and the item lookup of the in-game interface, with each test starting
 * in the hub. Button tests send a touch straight to the image and read the director's state, the
 * settings or the last track played. The others put items into the player's bag or quick slots and
 * ask the interface what it finds, counts as open or drags.
 */
#include <gtest/gtest.h>

#include <regex>

#include "app/Director.h"
#include "app/Game.h"
#include "app/InputManager.h"
#include "app/SoundManager.h"
#include "base/Settings.h"
#include "interface/InfoBox.h"
#include "interface/UI.h"
#include "platform/engine/Container.h"
#include "platform/engine/Image.h"
#include "platform/engine/TouchEvent.h"
#include "player/AscendedWisdom.h"
#include "player/Combinator.h"
#include "player/Inventory.h"
#include "player/ItemUI.h"
#include "player/Player.h"
#include "player/QuickSlots.h"
#include "services/ArenaShowdown.h"
#include "support/GameHarness.h"

namespace {

class UITest : public ::testing::Test {
protected:
    // Has to come first, since the references after it are bound from it.
    GameHarness harness;
    Director& director = harness.director();
    UI& ui = *director.ui;
    Player& player = *director.player;

    void SetUp() override { harness.enterHub(); }

    // Sends only the start of a touch, 2 pixels inside the button, so a test passes only if the
    // button acts on the press and not on the release. Dispatching to the image itself skips the
    // search for what lies under the finger.
    void touchDown(Image& button) {
        TouchEvent touch(TOUCH_BEGAN, button.x + 2, button.y + 2);
        button.dispatchEvent(touch);
    }
};

TEST_F(UITest, theButtonsStandTwoPixelsApartAtTheTopRight) {
    // The stage is 320 wide, so the pause button ends at 318. Sound and music follow to its left,
    // each placed from its neighbour's x.
    EXPECT_DOUBLE_EQ(ui.pauseBtn->x + ui.pauseBtn->width(), 320 - 2);
    EXPECT_DOUBLE_EQ(ui.soundBtn->x + ui.soundBtn->width(), ui.pauseBtn->x - 2);
    EXPECT_DOUBLE_EQ(ui.musicBtn->x + ui.musicBtn->width(), ui.soundBtn->x - 2);
    EXPECT_DOUBLE_EQ(ui.pauseBtn->y, 2);
    EXPECT_DOUBLE_EQ(ui.musicBtn->y, 2);
}

TEST_F(UITest, aCaptureBuildMakesTheSoundAndMusicButtonsButLeavesThemOffTheScreen) {
    // Must be set before the second UI is built, as its constructor decides what goes on the
    // screen. The fixture's own ui was built earlier and keeps its buttons.
    director.game->settings->isCapture = true;
    UI capture(&director);
    EXPECT_NE(capture.pauseBtn->parent, nullptr);
    // The buttons still exist in a capture build, so code that uses them meets no null pointer;
    // they just have no parent.
    ASSERT_TRUE(capture.soundBtn && capture.musicBtn);
    EXPECT_EQ(capture.soundBtn->parent, nullptr);
    EXPECT_EQ(capture.musicBtn->parent, nullptr);
    EXPECT_NE(ui.soundBtn->parent, nullptr);
}

TEST_F(UITest, pauseActsOnlyInTheHubAndDungeons) {
    for (const char* state :
         {Director::STATE_MENU, Director::STATE_LOGIN, Director::STATE_WAIT, Director::STATE_PAUSE}) {
        SCOPED_TRACE(state);
        director.state = state;
        touchDown(*ui.pauseBtn);
        EXPECT_EQ(director.state, state);
    }
    director.state = Director::STATE_HUB;
    touchDown(*ui.pauseBtn);
    EXPECT_EQ(director.state, Director::STATE_PAUSE);
}

TEST_F(UITest, musicOnRestartsTheStateTrackButNoneWhilePaused) {
    SoundManager& sound = *director.game->soundManager;
    director.state = Director::STATE_DUNGEON;
    // The first touch switches the music off and dims the button to 0.5. The second switches it on
    // and starts a track for the dungeon, with a name such as "game3_1".
    touchDown(*ui.musicBtn);
    EXPECT_FALSE(director.game->settings->musicEnabled);
    EXPECT_DOUBLE_EQ(ui.musicBtn->alpha, 0.5);
    touchDown(*ui.musicBtn);
    EXPECT_TRUE(director.game->settings->musicEnabled);
    EXPECT_TRUE(std::regex_match(sound.lastTrack, std::regex("game[0-9]+_[12]"))) << sound.lastTrack;
    // A marker that no track is called. If it is still there after switching off and on, nothing
    // was started during the pause.
    sound.lastTrack = "before";
    director.state = Director::STATE_PAUSE;
    touchDown(*ui.musicBtn);
    touchDown(*ui.musicBtn);
    EXPECT_EQ(sound.lastTrack, "before");
}

TEST_F(UITest, getItemByUIDSearchesTheBagButNotTheQuickSlotsOrTheCombinator) {
    ItemRecord gear(nlohmann::json{{"id", "sword"}, {"name", "Sword"}, {"type", "weapon"}});
    player.inventory().add(gear);
    auto view = player.inventory().viewOf(gear);
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(ui.getItemByUID(gear.uid()), view);
    ItemRecord potion(nlohmann::json{{"id", "p"}, {"name", "Apple"}, {"type", "consumable"}});
    player.quickSlots().addData(potion);
    // Shows that the potion really is in a quick slot, so the null below means the slots were not
    // searched.
    EXPECT_NE(player.quickSlots().viewOf(potion), nullptr);
    EXPECT_EQ(ui.getItemByUID(potion.uid()), nullptr);
    EXPECT_EQ(ui.getItemByUID(12345), nullptr);
}

TEST_F(UITest, anythingOpenedIgnoresTheWisdomAndArenaPanelsAndThePause) {
    // The login's "Loading..." box fades out a few frames after the hub opens.
    for (int i = 0; i < 30 && ui.infoBox->visible; ++i) harness.frames(1);
    player.ascendedWisdom().opened = true;
    player.arena().opened = true;
    director.game->pause();
    EXPECT_FALSE(ui.anythingOpened());
    player.inventory().opened = true;
    EXPECT_TRUE(ui.anythingOpened());
}

TEST_F(UITest, theDraggedViewFollowsTheTouchWhilePaused) {
    ItemRecord gear(nlohmann::json{{"id", "sword"}, {"name", "Sword"}, {"type", "weapon"}});
    player.inventory().add(gear);
    // The drag starts before the pause, and the touch position is then written straight into the
    // input; one paused frame has to carry the view there.
    player.inventory().viewOf(gear)->drag();
    director.game->pause();
    director.game->input->globalX = 77;
    director.game->input->globalY = 99;
    harness.frames(1);
    EXPECT_DOUBLE_EQ(ui.draggedItem->holder->x, 77);
    EXPECT_DOUBLE_EQ(ui.draggedItem->holder->y, 99);
}

}  // namespace
