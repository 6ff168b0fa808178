/*
 * Checks what a speech bubble makes of its text, where it stands, how it fades, and how it passes
 * a tap on to its cell, along with the flight of a used item's icon. Bubbles and icons are made
 * against the fixture's world, which lists them in tooltipList and itemUsedList. The tests then
 * call update() by hand, so one call is one frame and frame counts can be checked exactly. Leaving
 * happens inside update() too, which takes the object off its list and its picture off the display
 * tree.
 */
#include <gtest/gtest.h>

#include "actors/ActorTestSupport.h"
#include "actors/ItemUsed.h"
#include "actors/Speech.h"
#include "platform/engine/Container.h"
#include "platform/engine/Image.h"
#include "platform/engine/TextField.h"
#include "platform/engine/TouchEvent.h"
#include "world/TileEntity.h"

namespace {

class SpeechTest : public ActorFixture {};

}  // namespace

// The star divides the text: the part before it goes to the small line and the part after it to
// the big one, both in capitals. Without a star the whole text is big and grey. A big part of one
// letter is dropped, so "One*A" leaves the big line empty and grey, and a third part, as in
// "a*bb*cc", is ignored.
TEST_F(SpeechTest, textSplitsIntoASmallAndABigLine) {
    struct Case {
        const char* text;
        const char* small;
        const char* big;
        const char* bigFont;
    };
    const Case cases[] = {
        {"Enter...*DUNGEONS", "ENTER...", "DUNGEONS", Speech::FONT_BIG},
        {"Defeat all bosses first*LOCKED", "DEFEAT ALL BOSSES FIRST", "LOCKED", Speech::FONT_BIG},
        {"Click on the enemy you wish to capture*", "CLICK ON THE ENEMY YOU WISH TO CAPTURE", "",
         Speech::FONT_BIG_GRAY},
        {"One*A", "ONE", "", Speech::FONT_BIG_GRAY},
        {"Not enough gold", "", "NOT ENOUGH GOLD", Speech::FONT_BIG_GRAY},
        {"a*bb*cc", "A", "BB", Speech::FONT_BIG},
    };
    auto actor = fighter(2, 2);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        auto bubble = Speech::make(world(), c.text, std::static_pointer_cast<Actor>(actor));
        EXPECT_EQ(bubble->fieldSmall->text, c.small);
        EXPECT_EQ(bubble->fieldBig->text, c.big);
        EXPECT_EQ(bubble->fieldBig->fontName, c.bigFont);
        EXPECT_EQ(bubble->text, c.text);
    }
}

TEST_F(SpeechTest, aBubbleStandsOnOddPixelsFadesInAndGoesThirtyFramesAfterRemove) {
    auto actor = fighter(2, 2);
    auto bubble = actor->say("hello", false);
    for (int i = 0; i < 20; ++i) {
        // Steps of 0.7 give the actor fractional positions from 40 to 53.3, so both the rounding
        // and the odd pixel are put to work.
        actor->image->x = 40 + i * 0.7;
        bubble->update();
        EXPECT_EQ(static_cast<long>(bubble->holder->x) % 2, 1);
        EXPECT_DOUBLE_EQ(bubble->holder->x, std::round(bubble->holder->x));
    }
    EXPECT_GT(bubble->holder->alpha, 0.99);
    bubble->remove();
    // Counted after remove(), because the bubble stays listed while it fades: REMOVE_FRAMES
    // updates leave the count alone and the next one lowers it by one.
    std::size_t listed = world().tooltipList.size();
    for (int i = 0; i < Speech::REMOVE_FRAMES; ++i) bubble->update();
    EXPECT_EQ(world().tooltipList.size(), listed);
    EXPECT_LT(bubble->holder->alpha, 0.01);
    bubble->update();
    EXPECT_EQ(world().tooltipList.size(), listed - 1);
    EXPECT_EQ(bubble->holder->parent, nullptr);
}

TEST_F(SpeechTest, aDeadOrVanishedActorsBubbleTurnsInvisible) {
    auto actor = fighter(2, 2);
    auto bubble = actor->say("ouch", false);
    for (int i = 0; i < 10; ++i) bubble->update();
    actor->die();
    bubble->update();
    EXPECT_DOUBLE_EQ(bubble->holder->alpha, 0);
    auto other = fighter(3, 3);
    auto orphan = other->say("bye", false);
    other->remove();
    // The test gives up its own references first, so that it does not keep the actors alive itself
    // when the orphaned bubble updates.
    other.reset();
    actor.reset();
    orphan->update();
    EXPECT_DOUBLE_EQ(orphan->holder->alpha, 0);
}

TEST_F(SpeechTest, aCellBubbleLinksToItsCell) {
    std::shared_ptr<TileEntity> cell = tiles().tiles.at(4, 4);
    auto bubble = Speech::make(world(), "Enter...*Sandy Caverns", cell);
    // The cell's link is a weak one, read through lock(), so it does not keep the bubble alive.
    EXPECT_EQ(cell->linkedSpeech.lock(), bubble);
    for (int i = 0; i < 40; ++i) bubble->update();
    EXPECT_GT(bubble->holder->alpha, 0.9);
    EXPECT_EQ(static_cast<long>(bubble->holder->x) % 2, 1);
}

TEST_F(SpeechTest, aUsedItemIconFliesToThePortraitAndLeavesOnItsFiftySixthFrame) {
    auto user = partyHero(2, 2);
    double portraitX = 100;
    // The callback captures portraitX by reference, which lets the loop move the target during the
    // flight.
    auto icon = ItemUsed::make(world(), user, "usable_box", 10, 400, [&portraitX] {
        return std::pair{portraitX, 50.0};
    });
    ASSERT_EQ(world().itemUsedList.back(), icon);
    for (int frame = 1; frame <= 55; ++frame) {
        portraitX = 100 + frame;  // the portrait moves meanwhile
        icon->update();
    }
    EXPECT_EQ(world().itemUsedList.back(), icon);
    EXPECT_LT(icon->image->scaleX, 0.01);
    // The portrait has reached 100 + 55 = 155 by now, so x must lie between 150 and 190. An icon
    // still aiming at the first position, 100, would end near 115 and fail.
    EXPECT_NEAR(icon->image->x, 155 + 15, 20);
    icon->update();
    EXPECT_TRUE(world().itemUsedList.empty());
    EXPECT_EQ(icon->image->parent, nullptr);
}

TEST_F(SpeechTest, aDoorBubblePassesTapsOnOnlyOnceItHasFadedIn) {
    std::shared_ptr<TileEntity> cell = tiles().tiles.at(4, 4);
    auto bubble = Speech::make(world(), "Enter...*DUNGEONS", cell);
    TouchEvent began(TOUCH_BEGAN, 0, 0);
    bubble->holder->alpha = 0.5;
    bubble->touch(&began);
    EXPECT_TRUE(player().touchedCells.empty());
    bubble->holder->alpha = 0.9;
    // Emptied so that the list compared below holds just the sound of this tap.
    builder.sound.asked.clear();
    bubble->touch(&began);
    EXPECT_EQ(player().touchedCells, (std::vector<std::pair<int, int>>{{4, 4}}));
    EXPECT_EQ(builder.sound.asked, (std::vector<std::string>{"sfx button"}));
    TouchEvent hover(TOUCH_HOVER, 0, 0);
    hover.over = bubble->holder.get();
    bubble->touch(&hover);
    EXPECT_TRUE(bubble->hovered);
}
