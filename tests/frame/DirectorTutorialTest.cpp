/*
 * Tests the tutorial hooks of the Director in the hub: dimming the world and bringing it back
 * piece by piece, speech bubbles that appear on doors after a delay, their removal, and the four
 * colour tints. No test waits for real time; delayClock is advanced by hand to make a bubble
 * appear, and the bubbles' update is called to let it vanish. A bubble is found in tooltipList by
 * its text.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "actors/Speech.h"
#include "frame/Director.h"
#include "frame/Game.h"
#include "frame/LayerManager.h"
#include "platform/engine/ColorMatrixFilter.h"
#include "platform/engine/Container.h"
#include "player/GodHandUI.h"
#include "player/Gold.h"
#include "player/Inventory.h"
#include "player/Player.h"
#include "player/QuickSlots.h"
#include "support/GameHarness.h"
#include "world/TileEntity.h"
#include "world/TileEntityManager.h"

namespace {

// The shipped hub, whose doors the hooks point at.
class DirectorTutorialTest : public ::testing::Test {
protected:
    // Declared first because the references below are taken from it, and members are initialised
    // in order of declaration. They are bound before SetUp enters the hub.
    GameHarness harness{false, 3};
    Director& director = harness.director();
    LayerManager& layers = *harness.game().layer;
    Player& player = *director.player;

    void SetUp() override { harness.enterHub(); }

    // Gives the first bubble with exactly this text, or null; the delay test uses the null to show
    // that it has not appeared yet.
    std::shared_ptr<Speech> bubbleSaying(const std::string& text) {
        for (const auto& bubble : director.tooltipList)
            if (bubble->text == text) return bubble;
        return nullptr;
    }
};

}  // namespace

TEST_F(DirectorTutorialTest, hideAllDimsAndStopsTheWorldAndTheHooksBringItBack) {
    // Shown first so that finding them hidden afterwards is the work of hideAll.
    player.godHandUI->show();
    player.quickSlots->show();
    director.hideAll();
    EXPECT_EQ(director.state, Director::STATE_WAIT);
    EXPECT_DOUBLE_EQ(layers.tile->alpha, 0.25);
    EXPECT_DOUBLE_EQ(layers.sprite->alpha, 0.25);
    EXPECT_DOUBLE_EQ(layers.tileHolderTop->alpha, 0.25);
    EXPECT_FALSE(player.godHandUI->visible);
    EXPECT_FALSE(player.quickSlots->visible);

    director.showHeroes();
    EXPECT_DOUBLE_EQ(layers.sprite->alpha, 1);
    // The hooks lift their own layers only: the heroes are back while the ground is still dim.
    EXPECT_DOUBLE_EQ(layers.tile->alpha, 0.25);
    director.showWorld();
    EXPECT_DOUBLE_EQ(layers.tile->alpha, 1);
    EXPECT_DOUBLE_EQ(layers.tileHolderTop->alpha, 1);
    director.showArea();
    EXPECT_EQ(director.state, Director::STATE_HUB);
    director.showInventory();
    director.showQuickSlot();
    director.showGodHand();
    EXPECT_TRUE(player.inventory->visible);
    EXPECT_TRUE(player.quickSlots->visible);
    EXPECT_TRUE(player.godHandUI->visible);
    EXPECT_TRUE(player.gold->unfolded);
}

TEST_F(DirectorTutorialTest, doorHooksPutABubbleOnTheirDoorHalfASecondLater) {
    struct Case {
        std::function<void()> hook;
        int column, row;
        const char* text;
    };
    for (const Case& c : {Case{[this] { director.showArea(); }, 14, 11, "Enter...*DUNGEONS"},
                          Case{[this] { director.showDungeon(); }, 8, 14, "Enter...*Sandy Caverns"}}) {
        SCOPED_TRACE(c.text);
        // Clearing the list and the door's link rules out a bubble left from the case before or
        // from entering the hub.
        director.tooltipList.clear();
        TileEntity* door = director.tileManager->getTileAt(c.column, c.row);
        ASSERT_NE(door, nullptr);
        door->linkedSpeech.reset();
        c.hook();
        // 0.4 seconds is still short of the half second, and 0.2 more makes 0.6, just past it.
        director.delayClock->advanceTime(0.4);
        EXPECT_EQ(bubbleSaying(c.text), nullptr);
        director.delayClock->advanceTime(0.2);
        std::shared_ptr<Speech> bubble = bubbleSaying(c.text);
        ASSERT_NE(bubble, nullptr);
        EXPECT_EQ(door->linkedSpeech.lock(), bubble);
    }
}

TEST_F(DirectorTutorialTest, removeTooltipsFadesEveryBubbleOut) {
    director.showDungeon();
    director.showArea();
    director.delayClock->advanceTime(0.6);
    ASSERT_GE(director.tooltipList.size(), 2u);
    director.removeTooltips();
    for (const auto& bubble : director.tooltipList) EXPECT_TRUE(bubble->dueRemove);
    // Runs REMOVE_FRAMES + 1 updates. Nothing else runs in between, so the bubbles have to leave
    // the list during these passes.
    for (int i = 0; i <= Speech::REMOVE_FRAMES; ++i) {
        director.tooltipList.forEachNewestFirst([](Speech& bubble) { bubble.update(); });
    }
    EXPECT_TRUE(director.tooltipList.empty());
}

TEST_F(DirectorTutorialTest, tintsAreTheirChainsOfAdjustments) {
    struct Case {
        const char* name;
        std::shared_ptr<ColorMatrixFilter> filter;
        std::function<void(ColorMatrixFilter&)> chain;
    };
    Case cases[] = {
        {"invade", director.filterInvade,
         [](ColorMatrixFilter& f) {
             f.adjustHue(-0.2).adjustSaturation(0.2).adjustBrightness(0.1).tint(0xFF9999, 0.45);
         }},
        {"summon", director.filterSummon,
         [](ColorMatrixFilter& f) {
             f.adjustHue(0.1).adjustSaturation(0.2).adjustBrightness(0.1).tint(0x9999FF, 0.45);
         }},
        {"combine", director.filterCombine,
         [](ColorMatrixFilter& f) { f.adjustHue(-0.275).adjustContrast(0.15); }},
        {"spectral", director.filterSpectral,
         [](ColorMatrixFilter& f) { f.adjustHue(-0.3).adjustBrightness(0.1); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ColorMatrixFilter expected;
        c.chain(expected);
        ASSERT_NE(c.filter, nullptr);
        // The matrices are compared for equality and each step builds on the one before, so both
        // the amounts and their order count.
        EXPECT_EQ(c.filter->matrix(), expected.matrix());
    }
    // On a grey figure the invaders' tint reads red and the friends' tint blue.
    auto channel = [](uint32_t rgba, int shift) { return (rgba >> shift) & 0xFF; };
    // The colour is packed as red, green, blue, alpha, so shift 24 gives red and 8 gives blue.
    // Both start at 0x80 here, so a difference can only come from the tint.
    uint32_t invaded = director.filterInvade->apply(0x808080FF);
    uint32_t summoned = director.filterSummon->apply(0x808080FF);
    EXPECT_GT(channel(invaded, 24), channel(invaded, 8));
    EXPECT_GT(channel(summoned, 8), channel(summoned, 24));
}
