/*
 * Checks the hand's charge, what a tap does to the figures in reach, and the button that sells its
 * levels. A tap needs a charge of 80, gives its effect to the figures around the cell and spends a
 * share for each one that acts; frames in a raid then win the charge back. Tests set charge, life
 * and state directly and call one step at a time, so the numbers depend on no other figures or
 * timing.
 */
#include <gtest/gtest.h>

#include "actors/AI.h"
#include "app/InputManager.h"
#include "base/PlayerStats.h"
#include "base/Settings.h"
#include "player/GodHandTestSupport.h"
#include "player/Roster.h"

namespace {

class GodHandTest : public ::testing::Test, public HandFixture {
protected:
    // EXPECT is used because the ASSERT macros return from the function and cannot be used in a
    // constructor.
    GodHandTest() { EXPECT_GE(cx, 0) << "no quiet cell in the hub"; }
    // One frame of the hand during a raid.
    void raidFrame() {
        // Sets the state first, since the charge recovers in a raid and not in the hub. Calling
        // recharge() rather than update() keeps the automatic tap out of the figures.
        director.state = Director::STATE_DUNGEON;
        hand.recharge();
    }
};

}  // namespace

TEST_F(GodHandTest, theFirstFigureTakesTheWholeChargeScaledByTheLevel) {
    struct Case {
        int level;
        double heal;
        double hit;
    } cases[] = {{1, 102, 43.7}, {2, 153, 54.8}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        player.godHandUI().setLevel(c.level);
        // The charge is refilled before each tap, because the effect is measured at 100 and the
        // tap before has spent part of it.
        hand.currentCharge = 100;
        Hero& healer = woundedHero(1, 100);
        hand.touchTile(cell());
        EXPECT_NEAR(healer.life, 100 + c.heal, 1e-9);
        // The healer is moved far away so that the monster is the first figure to act; otherwise
        // she would take the first share of the charge. The monster is removed at the end of the
        // case for the same reason.
        healer.addTo(0, 0);
        hand.currentCharge = 100;
        auto rat = monster(1, 0);
        hand.touchTile(cell(1, 0));
        EXPECT_NEAR(rat->life, 1000 - c.hit, 1e-9);
        rat->remove();
    }
}

TEST_F(GodHandTest, aHeroOnTheMonsterSideTakesAQuarterOfTheHit) {
    Hero& archer = *player.heroes[2];
    // Targeting heroes puts him on the monsters' side. He takes a quarter of the level 1 hit: 43.7
    // / 4 = 10.925.
    archer.ai->targetType = AI::TARGET_HERO;
    archer.addTo(cx, cy);
    archer.image->visible = true;
    archer.life = 500;
    hand.touchTile(cell());
    EXPECT_NEAR(archer.life, 500 - 10.925, 1e-9);
}

TEST_F(GodHandTest, eachActingFigureSpendsAShareOfWhatIsLeftDownToThirty) {
    monster();
    hand.touchTile(cell());
    // A new hand starts at 100, and one acting figure leaves 65 percent of it.
    EXPECT_NEAR(hand.currentCharge, 65, 1e-9);
    EXPECT_DOUBLE_EQ(hand.chargeCooldown, 6);

    hand.currentCharge = 100;
    // The first monster is still standing, so three act now. The third share would leave 42.25 x
    // 0.65, about 27.5, which the floor lifts to 30.
    monster(2, -1);
    monster(-3, 4);
    hand.touchTile(cell());
    EXPECT_NEAR(hand.currentCharge, 30, 1e-9);  // 65, 42.25, then the floor
}

TEST_F(GodHandTest, killingAHurtMonsterRaisesTheChargeBeforeItIsSpent) {
    // With 20 of 100 life it is already hurt, and the 43.7 hit kills it. The charge left, 97.5, is
    // 65 percent of 150, so the kill added half of the full charge.
    auto rat = monster(0, 0, 20, 100);
    hand.touchTile(cell());
    EXPECT_TRUE(rat->dead);
    EXPECT_NEAR(hand.currentCharge, 97.5, 1e-9);
    // A monster at full life killed by a tap gives no bonus.
    hand.currentCharge = 100;
    auto fresh = monster(1, 1, 30, 30);
    hand.touchTile(cell(1, 1));
    EXPECT_TRUE(fresh->dead);
    EXPECT_NEAR(hand.currentCharge, 65, 1e-9);
}

TEST_F(GodHandTest, belowEightyATapDoesNothingAndKeepsTheLastCell) {
    auto rat = monster();
    hand.lastClickedTile = std::make_pair(1, 1);
    // Just under the threshold: the tap is dropped before it damages anything or records the cell.
    hand.currentCharge = 79.9;
    hand.touchTile(cell());
    EXPECT_DOUBLE_EQ(rat->life, 1000);
    EXPECT_EQ(hand.lastClickedTile, std::make_pair(1, 1));
    // With nothing in reach the tap only moves the last cell.
    rat->remove();
    hand.currentCharge = 100;
    hand.touchTile(cell());
    EXPECT_EQ(hand.lastClickedTile, std::make_pair(cx, cy));
    EXPECT_DOUBLE_EQ(hand.currentCharge, 100);
}

TEST_F(GodHandTest, theChargeRecoversAfterEightFramesAndClimbsToTheOvercharge) {
    hand.currentCharge = 100;
    hand.spendCharge();
    // The spent charge stands still for eight frames, then climbs by growing steps.
    for (int frame = 1; frame <= 8; ++frame) {
        raidFrame();
        EXPECT_DOUBLE_EQ(hand.currentCharge, 65) << frame;
    }
    const double expected[] = {72.02, 80.02, 89.32};
    for (double value : expected) {
        raidFrame();
        EXPECT_NEAR(hand.currentCharge, value, 0.01);
    }
    raidFrame();
    EXPECT_DOUBLE_EQ(hand.currentCharge, 100);  // the 12th frame
    // Having stopped at exactly 100, the charge goes on past it, but slowly: eleven frames add
    // about 8.
    for (int frame = 0; frame < 11; ++frame) raidFrame();
    EXPECT_NEAR(hand.currentCharge, 108.22, 0.01);
    for (int frame = 0; frame < 100; ++frame) raidFrame();
    EXPECT_NEAR(hand.currentCharge, 108.22, 0.01);  // stays between 108 and 158
}

TEST_F(GodHandTest, anOverchargeAboveTheBandSinksTowardsItsMiddle) {
    // At level 10 an excess is not cut off at once; a single frame takes 5 from 1000.
    player.godHandUI().setLevel(10);
    hand.currentCharge = 1000;
    raidFrame();
    EXPECT_NEAR(hand.currentCharge, 995, 1e-9);
}

TEST_F(GodHandTest, noRecoveryInTheHubNorWhileTheWorldIsFrozenForGood) {
    hand.currentCharge = 50;
    director.state = Director::STATE_HUB;
    // Thirty frames are far more than the eight of waiting, so an unchanged charge shows that
    // recovery is off and not merely late.
    for (int i = 0; i < 30; ++i) hand.recharge();
    EXPECT_DOUBLE_EQ(hand.currentCharge, 50);
    director.state = Director::STATE_DUNGEON;
    director.game->sleep = -1;
    for (int i = 0; i < 30; ++i) hand.recharge();
    EXPECT_DOUBLE_EQ(hand.currentCharge, 50);
    // A hit-stop does not stop it; a cool-down set at or below 0 does not divide by it.
    director.game->sleep = 3;
    hand.chargeCooldown = 0;
    // With no cool-down a single frame fills the charge from 50 to 100.
    hand.recharge();
    EXPECT_DOUBLE_EQ(hand.currentCharge, 100);
    director.game->sleep = 0;
}

TEST_F(GodHandTest, theAutomaticTapFiresEveryTwelveFramesWithOneFigureInReach) {
    Hero& warrior = *player.heroes[0];
    // Leaves the warrior as the one active hero, so taps are driven by a single known figure.
    for (auto& hero : player.heroes) hero->active = false;
    warrior.active = true;
    warrior.addTo(cx, cy);
    // A million life outlasts all the taps, so each one can be seen as a drop in life.
    auto rat = monster(1, 0, 1e6, 1e6);
    int taps = 0;
    double life = rat->life;
    for (int frame = 0; frame < 48; ++frame) {
        director.state = Director::STATE_DUNGEON;
        hand.update();
        // Counts a tap when life has fallen, then remembers the new value; 48 frames at one tap in
        // twelve give 4.
        if (rat->life < life) ++taps, life = rat->life;
    }
    EXPECT_EQ(taps, 4);

    director.game->settings->tapUpgrades = false;
    // A full charge rules out the threshold as the reason for no tap: here the setting alone stops
    // it.
    hand.currentCharge = 100;
    for (int frame = 0; frame < 48; ++frame) hand.update();
    EXPECT_DOUBLE_EQ(rat->life, life);
    director.game->settings->tapUpgrades = true;
}

TEST_F(GodHandTest, eachLevelCostsEightTimesItsCubeAndIsAnnouncedBeforeTheGoldGoes) {
    GodHandUI& button = player.godHandUI();
    EXPECT_EQ(button.level, 1);
    EXPECT_DOUBLE_EQ(button.cost, 8);
    // Exactly the cost of three upgrades, 8 x 1, 8 x 8 and 8 x 27. Gold equal to the cost is
    // enough, so the third one leaves 0.
    player.gold().amount = 8 + 64 + 216;
    button.upgrade();
    // ASSERT, because back() below must not be called on an empty log.
    ASSERT_EQ(events.count(Observer::EVENT_GOD_HAND_UPGRADE), 1);
    EXPECT_DOUBLE_EQ(events.seen.back().second, 8 + 64 + 216);  // sent before the spend
    EXPECT_DOUBLE_EQ(player.gold().amount, 64 + 216);
    EXPECT_DOUBLE_EQ(button.cost, 64);
    button.upgrade();
    button.upgrade();
    EXPECT_EQ(button.level, 4);
    EXPECT_DOUBLE_EQ(player.gold().amount, 0);
    EXPECT_DOUBLE_EQ(player.stats().value("godHandLevel"), 4);
    button.setLevel(10);
    EXPECT_DOUBLE_EQ(button.cost, 8000);
    // A level below 1 is raised to 1.
    button.setLevel(0);
    EXPECT_EQ(button.level, 1);
}

TEST_F(GodHandTest, tooLittleGoldChangesNothingAndTheFastestHeroAsksForMore) {
    // One short of the first cost of 8.
    player.gold().amount = 7;
    player.godHandUI().upgrade();
    EXPECT_EQ(player.godHandUI().level, 1);
    EXPECT_DOUBLE_EQ(player.gold().amount, 7);
    EXPECT_EQ(events.count(Observer::EVENT_GOD_HAND_UPGRADE), 0);
    EXPECT_EQ(player.roster().fastestHero()->lastSaid, GodHandUI::NO_GOLD);
}

TEST_F(GodHandTest, thePlateFadesWithTheDrawerAndHidesInTheMenu) {
    GodHandUI& button = player.godHandUI();
    player.gold().folded = false;
    // Enough updates for the fade to come close to full before the drawer is folded.
    for (int i = 0; i < 30; ++i) button.update();
    EXPECT_GT(button.holder->alpha, 0.99);
    EXPECT_TRUE(button.holder->touchable);
    EXPECT_TRUE(button.holder->visible);
    player.gold().folded = true;
    button.update();
    // One update takes the plate from about 1 to 0.7, and it stops taking touches at once, not
    // when the fade ends.
    EXPECT_NEAR(button.holder->alpha, 0.7, 0.01);
    EXPECT_FALSE(button.holder->touchable);
    director.state = Director::STATE_PAUSE;
    button.update();
    EXPECT_FALSE(button.holder->visible);
    director.state = Director::STATE_HUB;
}
