/*
 * Checks the director's tutorial hooks, which dim the game and bring it back piece by piece, put
 * bubbles on doors and clear them away, and the colour filters it holds for tinting figures. The
 * hooks act on shared state, namely the layers' alpha, the visibility of the player's panels, the
 * director's state and its tooltipList. Door bubbles are started through delayClock, so the tests
 * advance that clock directly. The tints are judged from a screenshot, by comparing coloured
 * squares with a plain one.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "actors/Speech.h"
#include "app/Director.h"
#include "app/Game.h"
#include "base/LayerManager.h"
#include "platform/engine/Bitmap.h"
#include "platform/engine/ColorMatrixFilter.h"
#include "platform/engine/Container.h"
#include "platform/engine/Engine.h"
#include "platform/engine/HeadlessRunner.h"
#include "platform/engine/Quad.h"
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
    // Has to stay the first member: the references below are taken from it as the fixture is
    // built.
    GameHarness harness{false};
    Director& director = harness.director();
    LayerManager& layers = *harness.game().layer;
    Player& player = *director.player;

    void SetUp() override { harness.enterHub(); }

    // Compares with the bubble's raw text, star and lower case included, and not with the capitals
    // it shows. Returns the first match, or null if there is none, which the door test uses to
    // show that a bubble has not come yet.
    std::shared_ptr<Speech> bubbleSaying(const std::string& text) {
        for (const auto& bubble : director.tooltipList)
            if (bubble->text == text) return bubble;
        return nullptr;
    }
};

}  // namespace

TEST_F(DirectorTutorialTest, hideAllDimsAndStopsTheWorldAndTheHooksBringItBack) {
    // Both panels are shown first, otherwise finding them hidden after hideAll() would prove
    // nothing.
    player.godHandUI().show();
    player.quickSlots().show();
    director.hideAll();
    EXPECT_EQ(director.state, Director::STATE_WAIT);
    EXPECT_DOUBLE_EQ(layers.tile->alpha, 0.25);
    EXPECT_DOUBLE_EQ(layers.sprite->alpha, 0.25);
    EXPECT_DOUBLE_EQ(layers.tileHolderTop->alpha, 0.25);
    EXPECT_TRUE(player.godHandUI().hidden);
    EXPECT_FALSE(player.quickSlots().visible);

    // Each hook lifts its own part: showHeroes() the sprites, showWorld() the two tile layers, and
    // showArea() the waiting state. The checks in between make sure that one does not undo the
    // dimming of another.
    director.showHeroes();
    EXPECT_DOUBLE_EQ(layers.sprite->alpha, 1);
    EXPECT_DOUBLE_EQ(layers.tile->alpha, 0.25);
    director.showWorld();
    EXPECT_DOUBLE_EQ(layers.tile->alpha, 1);
    EXPECT_DOUBLE_EQ(layers.tileHolderTop->alpha, 1);
    director.showArea();
    EXPECT_EQ(director.state, Director::STATE_HUB);
    director.showInventory();
    director.showQuickSlot();
    director.showGodHand();
    EXPECT_FALSE(player.inventory().hidden);
    EXPECT_TRUE(player.quickSlots().visible);
    EXPECT_FALSE(player.godHandUI().hidden);
    EXPECT_FALSE(player.gold().folded);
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
        // The list and the door's link are emptied for each case, so a bubble found later must
        // come from this hook.
        director.tooltipList.clear();
        TileEntity* door = director.tileManager->getTileAt(c.column, c.row);
        ASSERT_NE(door, nullptr);
        door->linkedSpeech.reset();
        c.hook();
        // The clock stands at 0.4 seconds, short of the half second, and the 0.2 added below takes
        // it to 0.6, past it.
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
    // Makes sure there are bubbles to look at, as the loop below would pass on an empty list.
    ASSERT_GE(director.tooltipList.size(), 2u);
    director.removeTooltips();
    // The bubbles are marked and stay in the list while they fade. They leave one frame after
    // REMOVE_FRAMES, hence the + 1 below.
    for (const auto& bubble : director.tooltipList) EXPECT_TRUE(bubble->dueRemove);
    harness.frames(Speech::REMOVE_FRAMES + 1);
    EXPECT_TRUE(director.tooltipList.empty());
}

TEST_F(DirectorTutorialTest, tintsColourTheFiguresDrawnWithThem) {
    // Squares of one grey drawn over the hub, each under one of the tints, read back from the
    // picture: invaders come out red, summoned friends blue, spectres brighter, and the
    // combinator's tint spreads light and dark apart.
    struct Swatch {
        const char* name;
        std::shared_ptr<ColorMatrixFilter> filter;
        uint32_t grey;
    };
    // The order counts, because the samples below are fetched by index, from 0 for plain to 5 for
    // the dark grey.
    const Swatch swatches[] = {
        {"plain", nullptr, 0x808080},
        {"invade", director.filterInvade, 0x808080},
        {"summon", director.filterSummon, 0x808080},
        {"spectral", director.filterSpectral, 0x808080},
        {"combine light", director.filterCombine, 0xC0C0C0},
        {"combine dark", director.filterCombine, 0x404040},
    };
    double x = 0;
    for (const Swatch& swatch : swatches) {
        auto square = std::make_shared<Quad>(10, 10, swatch.grey);
        square->x = x;
        square->filter = swatch.filter;
        // Added last to the root, so the squares are drawn over the hub, side by side in steps of
        // 10.
        harness.game().root->addChild(square);
        x += 10;
    }
    Bitmap shot = harness.runner->screenshot();
    // Picture pixels per stage unit, since the screenshot may be larger or smaller than the stage.
    double k = shot.width() / static_cast<double>(harness.engine->stage().stageWidth);
    struct Rgb {
        int r, g, b;
    };
    auto at = [&](int index) {
        // Samples the middle of a square, away from blended edges: index 3 is read at 35 * k
        // across and 5 * k down.
        uint32_t p = shot.pixel(static_cast<int>((index * 10 + 5) * k), static_cast<int>(5 * k));
        // Red is in the top byte, then green, then blue. The lowest byte is left out.
        return Rgb{int(p >> 24), int((p >> 16) & 0xFF), int((p >> 8) & 0xFF)};
    };
    Rgb plain = at(0), invaded = at(1), summoned = at(2), spectral = at(3), light = at(4), dark = at(5);
    // The plain square is the yardstick: it must come back as the grey it was given before the
    // tinted ones can be judged.
    EXPECT_NEAR(plain.r, 0x80, 2);
    EXPECT_EQ(plain.r, plain.b);
    EXPECT_GT(invaded.r, invaded.b + 20);
    EXPECT_GT(invaded.r, invaded.g);
    EXPECT_GT(summoned.b, summoned.r + 20);
    EXPECT_GT(summoned.b, summoned.g);
    // Sums of the three channels stand for brightness: plain grey has 384, and the spectral square
    // must pass 414. The combining tint must lift the light grey above 576 and push the dark one
    // below 192.
    EXPECT_GT(spectral.r + spectral.g + spectral.b, 3 * 0x80 + 30);
    EXPECT_GT(light.r + light.g + light.b, 3 * 0xC0);
    EXPECT_LT(dark.r + dark.g + dark.b, 3 * 0x40);
}
