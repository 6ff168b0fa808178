/*
 * Checks the info panel at two levels: first the static helpers that pick its place and format its
 * texts, then the live panel, filled through show, an item click event, or a tapped figure or
 * skill, and read back from its text fields. Two fixtures drive it, one in the hub with a bag, the
 * other in a laid-out world with monsters, and both hold a reference to the director's panel.
 * Tests move the panel on by calling its update through frames, so that delays, fades and moves
 * can be counted frame by frame.
 */
#include <gtest/gtest.h>

#include "actors/ActorStats.h"
#include "actors/Enemy.h"
#include "actors/HeroSkill.h"
#include "actors/HeroSkillsUI.h"
#include "app/Director.h"
#include "app/Game.h"
#include "app/InputManager.h"
#include "base/NumberText.h"
#include "interface/InfoBox.h"
#include "interface/InfoBoxStat.h"
#include "interface/UI.h"
#include "platform/engine/Container.h"
#include "platform/engine/Event.h"
#include "platform/engine/Image.h"
#include "platform/engine/TextField.h"
#include "player/BagTestSupport.h"
#include "support/GameWorldFixture.h"
#include "world/SpriteEntityManager.h"

using nlohmann::json;

// An item view is centred on the touch and ends 90 above it: with a width of 154, touch 160,300
// gives x 160 - 77 = 83 and y 300 - 100 - 90 = 110. The result is clamped to the screen, which is
// 320 wide. At touch 310,80 the clamped y 0 would cover the touch, so the box goes 65 below it, to
// 145. An actor's box ignores the touch and keeps to the bottom right corner.
TEST(InfoBoxPlacement, followsTheTouchPointStaysOnScreenAndKeepsItUncovered) {
    struct Case {
        double x, y;
        InfoBox::Kind kind;
        std::pair<int, int> at;
    } cases[] = {
        {160, 300, InfoBox::Kind::ItemView, {83, 110}}, {10, 150, InfoBox::Kind::ItemView, {0, 0}},
        {310, 80, InfoBox::Kind::ItemView, {166, 145}}, {10, 10, InfoBox::Kind::Actor, {171, 410}},
        {300, 470, InfoBox::Kind::Actor, {171, 410}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "touch " << c.x << "," << c.y);
        InfoBox::PlaceInput in;
        in.touchX = c.x;
        in.touchY = c.y;
        in.height = 100;
        in.kind = c.kind;
        EXPECT_EQ(InfoBox::placement(in), c.at);
    }
}

// With height 150 the second case would span 100 to 250, over the touch at 120. In the third, 300
// + 65 + 150 = 515 passes the bottom at 480, so the box dodges sideways instead: to x 0 if the
// touch lies right of the box, else to 320 - 154 = 166. The last case computes 60 - 77 = -17,
// clamped to 0, and needs no dodge because the touch at 200 is above the bag.
TEST(InfoBoxPlacement, gearOverTheOpenBagStandsOnTheBagOrBesideTheTouch) {
    struct Case {
        double x, y, bagY;
        std::pair<int, int> at;
    } cases[] = {
        {160, 200, 244, {83, 244}},  // on the bag's top edge
        {160, 120, 100, {83, 185}},  // it would cover the touch: 65 below it
        {200, 300, 244, {0, 244}},   // 65 below leaves the screen: back to the bag, at x 0
        {60, 300, 244, {166, 244}},  // ... unless the touch lies over x 0..W: the right edge
        {60, 200, 244, {0, 244}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "touch " << c.x << "," << c.y << " bag at " << c.bagY);
        InfoBox::PlaceInput in;
        in.touchX = c.x;
        in.touchY = c.y;
        in.height = 150;
        in.kind = InfoBox::Kind::ItemView;
        in.overOpenBag = true;
        in.bagY = c.bagY;
        EXPECT_EQ(InfoBox::placement(in), c.at);
    }
}

// The count goes in front only for a stack above one and with the last argument true, so three
// rats stay RAT. Marks stand before the text, and spectral replaces both the plain soulbound mark
// and the charge count. A mark keeps its trailing space even when no description follows. The
// ending for a disc bullet is left off a description that already says sorry.
TEST(InfoBoxTexts, titlesCountStacksAndDescriptionsCarryTheirMarks) {
    EXPECT_EQ(InfoBoxText::titleText("Apple", 3, true), "3 APPLES");
    EXPECT_EQ(InfoBoxText::titleText("Power Shard", 4, true), "4 POWER SHARD");
    EXPECT_EQ(InfoBoxText::titleText("Apple", 1, true), "APPLE");
    EXPECT_EQ(InfoBoxText::titleText("Rat", 3, false), "RAT");
    struct Case {
        json record;
        std::string text;
    } cases[] = {
        {{{"description", "Sharp"}}, "SHARP"},
        {{{"soulbound", true}, {"charges", 2}, {"description", "Sharp"}},
         "[SOULBOUND] 2 COMBINATION CHARGES. SHARP"},
        {{{"soulbound", true}, {"charges", 2}, {"spectral", true}, {"description", "Sharp"}},
         "[SPECTRAL] [TEMPORARY SOULBOUND] SHARP"},
        {{{"soulbound", true}}, "[SOULBOUND] "},
        {{{"spectral", true}, {"description", "Pale"}}, "[SPECTRAL] PALE"},
        {{{"bullet", "disc"}, {"description", "Round"}}, "ROUND. SORRY!"},
        {{{"bullet", "disc"}, {"description", "Sorry, round"}}, "SORRY, ROUND"},
        {json::object(), ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.record.dump());
        EXPECT_EQ(InfoBoxText::descriptionText(c.record), c.text);
    }
}

// A text is formatted only if the whole of it reads as a number: "12345" becomes 12.3K and "+3"
// loses its sign, while "12 x3" stays untouched although it begins with a number. An empty text
// stays empty and does not turn into a zero.
TEST(InfoBoxTexts, onlyAWholeNumberTextIsFormattedAsANumber) {
    struct Case {
        json value;
        std::string shown;
    } cases[] = {
        {12.345, "12.3"},   {"12345", "12.3K"},     {"+3", "3"}, {"480/600", "480/600"}, {"25%", "25%"},
        {"12 x3", "12 x3"}, {"ON KILL", "ON KILL"}, {"", ""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value.dump());
        EXPECT_EQ(InfoBoxText::valueText(c.value), c.shown);
    }
}

// The panel in the running game: the hub with an empty bag.
class InfoBoxTest : public ::testing::Test, public BagFixture {
protected:
    // director comes from the BagFixture base, which is constructed before this member is bound.
    InfoBox& info = *director.ui->infoBox;
    // Updates the panel alone, not the whole game, so one count is one step of its timers and
    // easing.
    void frames(int count) {
        for (int i = 0; i < count; ++i) info.update();
    }
    // The panel receives an item as its bag view, so the record has to enter the bag before a view
    // can be looked up.
    std::shared_ptr<ItemUI> bagView(const ItemRecord& record) {
        bag.add(record, false);
        return bag.viewOf(record);
    }
    // Gives two entries a row, left then right. The right half of a row may not exist, and "-"
    // then keeps the positions aligned: five stats make three rows and six entries.
    std::vector<std::string> rowTexts() const {
        std::vector<std::string> texts;
        for (const auto& row : info.statRows) {
            texts.push_back(row->titleLeft->text + "=" + row->txtLeft->text);
            texts.push_back(row->titleRight ? row->titleRight->text + "=" + row->txtRight->text : "-");
        }
        return texts;
    }
};

TEST_F(InfoBoxTest, anItemViewFillsTitleRowsTwoAPairAndTheSellingPrice) {
    ItemRecord blade(json{{"id", "gear_blade"},
                          {"name", "Blade"},
                          {"type", "weapon"},
                          {"level", 3},
                          {"rarity", "combine"},
                          {"price", 25},
                          {"health", 12},
                          {"attackDamage", 7},
                          {"critChance", 5},
                          {"lifeSteal", 2},
                          {"range", 3}});
    auto view = bagView(blade);
    ASSERT_TRUE(view);
    // The payload has to be the shared pointer to the view, because std::any hands a value back
    // only under the exact type it was stored with.
    Event click(InfoBox::ITEM_CLICK, false, std::any(view));
    info.holder->dispatchEvent(click);
    EXPECT_TRUE(info.visible);
    EXPECT_EQ(info.data, blade) << "an item view's own record, not a copy";
    EXPECT_EQ(info.titleTxt->text, "BLADE");
    EXPECT_EQ(info.levelTxt->text, "LEVEL 3");
    EXPECT_EQ(info.rarityTxt->text, "COMBINED");
    // The order is the panel's own: nlohmann::json keeps its keys sorted, which would put
    // attackDamage before health. The percent sign goes to critChance and lifeSteal but not to the
    // flat values.
    EXPECT_EQ(rowTexts(), (std::vector<std::string>{"HEALTH=12", "ATTACK DAMAGE=7", "CRIT. CHANCE=5%",
                                                    "LIFE STEAL=2%", "RANGE=3", "-"}));
    // Rows start right under the header and lie 27 apart, so after three of them the bottom line
    // sits at TOP_HEIGHT + 81.
    for (std::size_t i = 0; i < info.statRows.size(); ++i)
        EXPECT_DOUBLE_EQ(info.statRows[i]->bg->y, InfoBox::TOP_HEIGHT + 27.0 * i);
    EXPECT_EQ(info.bottomTitle->text, "SELLING PRICE");
    EXPECT_EQ(info.bottomValue->text, "25");
    EXPECT_FALSE(info.closeFrame->visible);
    EXPECT_DOUBLE_EQ(info.bottomY, InfoBox::TOP_HEIGHT + 27 * 3);
}

TEST_F(InfoBoxTest, aSkillShowsItsUpgradedFormActivationCooldownAndUpgradeCost) {
    SkillPayload skill;
    skill.record = json{{"id", "whirl"},
                        {"name", "Whirl"},
                        {"description", "Spins"},
                        {"nameUpgraded", "Great Whirl"},
                        {"descriptionUpgraded", "Spins twice"},
                        {"condition", "onKill"},
                        {"cooldown", 600}};
    skill.level = 3;
    // Counted in frames, 60 to the second, and different from the record's 600 so that the row
    // proves its source: 582 / 60 = 9.7, while the record would give 10.
    skill.cooldownFrames = 582;
    skill.upgradeCost = 7;
    skill.heroHasUpgrade = true;
    info.show(std::any(skill));
    EXPECT_EQ(info.titleTxt->text, "GREAT WHIRL");
    EXPECT_EQ(info.descriptionTxt->text, "SPINS TWICE");
    EXPECT_EQ(info.levelTxt->text, "LEVEL 3");
    EXPECT_EQ(rowTexts(), (std::vector<std::string>{"ACTIVATION=ONKILL", "COOLDOWN (SEC)=9.7"}));
    EXPECT_EQ(info.bottomTitle->text, "UPGRADE COST");
    EXPECT_EQ(info.bottomValue->text, "7 POINTS");
    skill.heroHasUpgrade = false;
    // std::any holds a copy of the payload, so the changed flag reaches the panel only through
    // another show.
    info.show(std::any(skill));
    EXPECT_EQ(info.titleTxt->text, "WHIRL") << "without the hero's module the plain form shows";
}

TEST_F(InfoBoxTest, aPlainRecordShowsItsTextAndNothingHidesThePanel) {
    // A bare json without a name leaves the title empty and hides the header background; only the
    // description is filled, in capitals like the other texts.
    info.show(std::any(json{{"description", "Steps per second"}}));
    EXPECT_TRUE(info.visible);
    EXPECT_EQ(info.descriptionTxt->text, "STEPS PER SECOND");
    EXPECT_TRUE(info.titleTxt->text.empty());
    EXPECT_FALSE(info.bgTop->visible);
    EXPECT_TRUE(info.closeFrame->visible);
    // An empty std::any means there is nothing to show, and the panel hides at once, without
    // waiting for an update.
    info.show(std::any());
    EXPECT_FALSE(info.visible);
}

TEST_F(InfoBoxTest, aHideIsNotRestartedAndAShowCancelsIt) {
    info.show(std::any(json{{"description", "x"}}));
    info.hide(10);
    // The running hide keeps its own count. If this call restarted it, the panel would be gone
    // after the first of the nine frames below.
    info.hide(1);
    frames(9);
    EXPECT_TRUE(info.visible);
    frames(1);
    EXPECT_FALSE(info.visible) << "the first hide's 10 frames";

    info.show(std::any(json{{"description", "x"}}));
    info.hide(3);
    frames(1);
    // One of the three frames has passed when this show arrives. The ten frames after it go well
    // beyond the old deadline, so a timer that survived would have hidden the panel.
    info.show(std::any(json{{"description", "y"}}));
    frames(10);
    EXPECT_TRUE(info.visible);
    EXPECT_FALSE(info.holder->touchable) << "untouchable from the first hide on";
}

TEST_F(InfoBoxTest, theLoadingBoxReplacesAnItemAndFadesFiveFramesAfterItStops) {
    info.startLoading();
    auto view = bagView(gear("Blade"));
    info.show(std::any(view));
    EXPECT_EQ(info.titleTxt->text, "BLADE");
    // show still fills in the item at once while loading is on; the next update writes the loading
    // text over it and empties the title.
    frames(1);
    EXPECT_EQ(info.descriptionTxt->text, "LOADING...");
    EXPECT_TRUE(info.titleTxt->text.empty());
    info.stopLoading();
    // Four of the five remaining frames pass here and the fifth clears visible. The holder's alpha
    // lags behind that flag, hence the 30 further frames before it is read.
    frames(4);
    EXPECT_TRUE(info.visible);
    frames(1);
    EXPECT_FALSE(info.visible);
    frames(30);
    EXPECT_DOUBLE_EQ(info.holder->alpha, 0) << "the fade snaps onto 0";
    EXPECT_FALSE(info.holder->visible);
}

TEST_F(InfoBoxTest, theFadeSettlesOnOneAndThePanelComesToRestInWholePixels) {
    input.globalX = 160;
    input.globalY = 400;
    auto view = bagView(gear("Blade"));
    info.show(std::any(view));
    // Gives the fade and the move time to finish. The checks then demand that the holder lands on
    // posX and posY themselves, not merely near them.
    frames(60);
    EXPECT_DOUBLE_EQ(info.holder->alpha, 1);
    EXPECT_DOUBLE_EQ(info.holder->x, info.posX);
    EXPECT_DOUBLE_EQ(info.holder->y, info.posY);
}

// The same panel over figures in a laid-out world. The director is reached through a method here,
// while in InfoBoxTest it is a member.
class InfoBoxFigureTest : public GameWorldFixture {
protected:
    InfoBox& info = *director().ui->infoBox;
    void frames(int count) {
        for (int i = 0; i < count; ++i) info.update();
    }
};

TEST_F(InfoBoxFigureTest, aMonsterStandsBottomRightAndItsHealthFollowsItsLife) {
    layFloor(0, 0, 8, 8);
    auto rat = monster(2, 2, 600);
    rat->life = 480;
    rat->stats->attackDamage = 15;
    director().ui->figureTapped(rat);
    ASSERT_TRUE(info.visible);
    ASSERT_FALSE(info.statRows.empty());
    EXPECT_EQ(info.statRows.front()->titleLeft->text, "HEALTH");
    EXPECT_EQ(info.statRows.front()->txtLeft->text, "480/600");
    EXPECT_EQ(info.statRows.front()->titleRight->text, "ESTIMATED DPS");
    EXPECT_EQ(info.titleTxt->text, "RAT");
    // No new tap follows this change, so the new text can only come from the panel's own update.
    // The 40 frames also let the box reach its corner, where it sticks out 5 past the right edge
    // and 30 past the bottom.
    rat->life = 123;
    frames(40);
    EXPECT_EQ(info.statRows.front()->txtLeft->text, "123/600");
    EXPECT_EQ(info.holder->x, 320 - InfoBox::WIDTH + 5);
    EXPECT_EQ(info.holder->y, 480 - info.height + 30);
}

namespace {

// Inherits Enemy's constructors so that make can build it from a monster row, and overrides
// nothing but the champion check.
class ChampionRat : public Enemy {
public:
    using Enemy::Enemy;
    bool isChampion() const override { return true; }
};

}  // namespace

TEST_F(InfoBoxFigureTest, aChampionShowsChampionAsItsRarity) {
    layFloor(0, 0, 4, 4);
    // The row is asked for with "common", so the label shows that isChampion wins over it.
    auto champion = figures().make<ChampionRat>(monsterRowFor("rat", "sandy", "common"), 1, 1);
    director().ui->figureTapped(champion);
    EXPECT_EQ(info.rarityTxt->text, "CHAMPION");
}

TEST_F(InfoBoxFigureTest, aMonsterThatIsGoneIsNeverReadAgain) {
    layFloor(0, 0, 4, 4);
    auto rat = monster(1, 1, 50);
    director().ui->figureTapped(rat);
    // A copy of the text, so the later checks compare with what stood there before the monster
    // went.
    std::string shown = info.statRows.front()->txtLeft->text;
    rat->remove();
    // targetActor is a weak pointer and expires only when the last owner lets go. The test's own
    // pointer is therefore dropped as well, and the figures get an update after the removal before
    // the check.
    rat.reset();
    figures().update();
    EXPECT_TRUE(info.targetActor.expired());
    frames(10);
    EXPECT_EQ(info.statRows.front()->txtLeft->text, shown) << "the refresh stops while the panel shows";
    // The panel goes on updating while it fades out, so this covers a refresh on the way out too.
    info.hide(5);
    frames(60);
    EXPECT_EQ(info.statRows.front()->txtLeft->text, shown);
    EXPECT_DOUBLE_EQ(info.holder->alpha, 0);
}

TEST_F(InfoBoxTest, aSkillButtonSendsItsLevelCooldownAndUpgradeCost) {
    Hero& hero = warrior();
    ASSERT_TRUE(hero.skills);
    HeroSkill skill(&hero, hero.skills.get(), json{{"id", "whirl"}, {"name", "Whirl"}, {"cooldown", 600}}, 0);
    skill.level = 3;
    director.ui->skillTapped(skill);
    ASSERT_EQ(info.kind, InfoBox::Kind::Skill);
    EXPECT_EQ(info.levelTxt->text, "LEVEL 3");
    EXPECT_EQ(info.bottomValue->text, "7 POINTS");
    // The skill has no condition, so no activation row comes first and the cooldown is row 0. The
    // expected text is computed from getCooldown, in frames, and so holds whatever level 3 does to
    // the base of 600.
    EXPECT_EQ(info.statRows.at(0)->txtLeft->text, NumberText::ezNum(skill.getCooldown() / 60));
    director.ui->skillLeft();
    // Leaving the button does not hide the panel at once but starts a delay of five frames.
    EXPECT_EQ(info.visibleTimer, 5);
}
