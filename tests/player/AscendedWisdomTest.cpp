/*
 * Checks the panel where points earned by reaching new record floors in heaven are spent on six
 * hero stats. updateRecord earns points, spendPoint moves them into a stat, and resetWisdom moves
 * them back. The tests run a whole game through GameHarness and reach the panel either by direct
 * calls or by touches at panel positions, with frames run in between where the game has to react.
 * Saving, ascension and the way into heaven are covered too.
 */
#include <gtest/gtest.h>

#include "actors/AI.h"
#include "actors/ActorStats.h"
#include "actors/Hero.h"
#include "app/Director.h"
#include "app/Game.h"
#include "interface/Confirm.h"
#include "interface/UI.h"
#include "platform/engine/Engine.h"
#include "platform/engine/TextField.h"
#include "platform/engine/TouchProcessor.h"
#include "player/AscendedWisdom.h"
#include "player/Ascension.h"
#include "player/GodHand.h"
#include "player/Player.h"
#include "player/PlayerWorldView.h"
#include "services/SaveData.h"
#include "support/GameHarness.h"
#include "world/LevelInfo.h"
#include "world/LevelManager.h"

namespace {

class AscendedWisdomTest : public ::testing::Test {
protected:
    // The fixture owns a whole game, so what one test changes in the player or director does not
    // reach the next.
    GameHarness harness{false, 3};

    void SetUp() override {
        harness.enterHub();
        player().resetLevel = 1;
        harness.frames(2);
    }
    // Looked up anew on every call, so the helpers still reach the current player after
    // harness.relaunch(). Do not keep the reference across a relaunch.
    Player& player() { return *harness.director().player; }
    AscendedWisdom& wisdom() { return player().ascendedWisdom(); }
    double at(const char* key) { return wisdom().value(key); }
    // A point of the open panel, in panel pixels, on the stage.
    std::pair<double, double> onPanel(double x, double y) {
        // Touches are given in stage positions, so the holder's own position is added to the panel
        // point.
        return {wisdom().holder->x + x, wisdom().holder->y + y};
    }
    void tapPanel(double x, double y) { harness.tapPanel(*wisdom().holder, x, y); }
};

}  // namespace

TEST_F(AscendedWisdomTest, newHeavenDepthsPayTheFloorsPastTheRecord) {
    wisdom().updateRecord(2);
    EXPECT_EQ(at(AscendedWisdom::POINTS), 2);
    EXPECT_EQ(wisdom().recordTxt->text, "RECORD: 2ND FLOOR");
    // Only floors past the record pay: going from 2 to 3 adds 1 and from 3 to 5 adds 2, which
    // makes 5 points in all. Floor 4 is below the record and adds nothing.
    wisdom().updateRecord(3);
    wisdom().updateRecord(5);
    EXPECT_EQ(at(AscendedWisdom::POINTS), 5);
    wisdom().updateRecord(4);
    EXPECT_EQ(at(AscendedWisdom::POINTS), 5);
    EXPECT_EQ(wisdom().record, 5);
    EXPECT_EQ(at(AscendedWisdom::RECORD_FLOOR), 5);
    EXPECT_EQ(wisdom().iconTxt->text, "(5)");
}

TEST_F(AscendedWisdomTest, aHeldStatSpendsOneThenAGrowingStepEveryTenFrames) {
    wisdom().wisdom[AscendedWisdom::POINTS] = 10;
    wisdom().open();
    harness.frames(10);
    auto [x, y] = onPanel(40, 40);  // damage
    TouchProcessor& touches = harness.engine->touches();
    touches.down(x, y);
    harness.frames(1);
    EXPECT_EQ(at(AscendedWisdom::POINTS), 9);
    // The steps grow by one: 10 points become 9 on the first frame, then 8, 6 and 3 as 1, 2 and 3
    // are spent. The next step would need 4 with 3 left, so nothing more is taken. Damage ends at
    // 1 + 1 + 2 + 3 = 7.
    int expected[] = {8, 6, 3, 3, 3};
    for (int left : expected) {
        harness.frames(10);
        EXPECT_EQ(at(AscendedWisdom::POINTS), left);
    }
    touches.up(x, y);
    harness.frames(20);
    // Letting go must clear the pressed stat, or the frames after it would go on spending.
    EXPECT_EQ(wisdom().pressed, -1);
    EXPECT_EQ(at(AscendedWisdom::DAMAGE), 7);
}

TEST_F(AscendedWisdomTest, theResetGivesEverySpentPointBackAndKeepsTheRecord) {
    wisdom().updateRecord(9);
    // With nothing spent yet, a reset must not create points.
    wisdom().resetWisdom();
    wisdom().spendPoint(AscendedWisdom::DAMAGE, 3);
    wisdom().spendPoint(AscendedWisdom::DROP_RATE, 2);
    wisdom().spendPoint(AscendedWisdom::CRIT_CHANCE, 5);  // more than the 4 left: nothing
    EXPECT_EQ(at(AscendedWisdom::POINTS), 4);
    wisdom().resetWisdom();
    // The 4 left and the 3 + 2 spent make 9 again.
    EXPECT_EQ(at(AscendedWisdom::POINTS), 9);
    // Stops at six because the points and the record, which are no stats, hold 9 here.
    for (std::size_t i = 0; i < 6; ++i) EXPECT_EQ(at(AscendedWisdom::wisdomIds[i]), 0);
    EXPECT_EQ(wisdom().record, 9);
    EXPECT_EQ(at(AscendedWisdom::RECORD_FLOOR), 9);
}

TEST_F(AscendedWisdomTest, theWisdomTextPutsCriticalChanceBeforeCriticalDamage) {
    // The order in the text is damage, drop rate, move speed, attack speed, critical chance,
    // critical damage, points, record. Swapping two fields would quietly move points between stats
    // in existing saves.
    wisdom().loadString("3*2*0*1*0*4*5*12");
    EXPECT_EQ(at(AscendedWisdom::DAMAGE), 3);
    EXPECT_EQ(at(AscendedWisdom::DROP_RATE), 2);
    EXPECT_EQ(at(AscendedWisdom::MOVE_SPEED), 0);
    EXPECT_EQ(at(AscendedWisdom::ATTACK_SPEED), 1);
    EXPECT_EQ(at(AscendedWisdom::CRIT_CHANCE), 0);
    EXPECT_EQ(at(AscendedWisdom::CRIT_DAMAGE), 4);
    EXPECT_EQ(at(AscendedWisdom::POINTS), 5);
    EXPECT_EQ(wisdom().record, 12);
    EXPECT_EQ(wisdom().saveString(), "3*2*0*1*0*4*5*12");

    // Missing, malformed or negative values keep what they held.
    struct Case {
        const char* text;
        const char* saved;
    } cases[] = {
        {"9*x*0*1*0*4*5*12", "9*2*0*1*0*4*5*12"},
        {"9*2*-1*1*0*4*5*12", "9*2*0*1*0*4*5*12"},
        {"9*2*0*1e400*0* 4*5*12", "9*2*0*1*0*4*5*12"},
        {"7*2", "7*2*0*1*0*4*5*12"},
        {"", "7*2*0*1*0*4*5*12"},
    };
    // The cases build on one another: the 9 set by the first is still there until "7*2" replaces
    // it, so their order matters.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        wisdom().loadString(c.text);
        EXPECT_EQ(wisdom().saveString(), c.saved);
    }
    // Loading by key follows the same rule: the text "5" is no number and -2 is negative, so
    // damage stays 7 and drop rate 2. The record may go down here, from 12 to 3.
    wisdom().load({{"damage", "5"}, {"dropRate", -2}, {"points", 8}, {"record", 3}});
    EXPECT_EQ(wisdom().saveString(), "7*2*0*1*0*4*8*3");
    EXPECT_EQ(wisdom().record, 3);
}

TEST_F(AscendedWisdomTest, anAscensionClearsTheRecordAlsoAcrossASaveAndReload) {
    wisdom().updateRecord(4);
    wisdom().spendPoint(AscendedWisdom::DAMAGE, 1);
    player().ascension().raiseResetLevel();
    EXPECT_EQ(wisdom().record, 0);
    EXPECT_EQ(wisdom().recordTxt->text, "NO RECORD YET!");
    harness.director().savedata->save();
    harness.relaunch();
    harness.frames(2);
    EXPECT_EQ(wisdom().recordTxt->text, "NO RECORD YET!");
    // Ascension takes the record but not the wisdom: 4 points earned less 1 spent leaves 3, and
    // the damage point stays.
    EXPECT_EQ(at(AscendedWisdom::POINTS), 3);
    EXPECT_EQ(at(AscendedWisdom::DAMAGE), 1);
    wisdom().updateRecord(2);
    // With the record at 0, floor 2 pays again in full: 3 + 2 = 5.
    EXPECT_EQ(at(AscendedWisdom::POINTS), 5);
}

TEST_F(AscendedWisdomTest, aMoveSpeedPointScalesTheHerosStep) {
    Hero& warrior = *player().heroes.front();
    struct Case {
        double points;
        // A point adds one percent to the base speed of 2: one gives 2 x 1.01 = 2.02 and a hundred
        // give 2 x 2 = 4.
        double sameAs;
    } cases[] = {{1, 2.02}, {100, 4}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.points);
        // Clears the points of the case before, so that plain is measured without any wisdom.
        wisdom().initWisdom();
        warrior.stats->moveSpeed = c.sameAs;
        int plain = warrior.ai->stepPause();
        wisdom().wisdom[AscendedWisdom::POINTS] = c.points;
        wisdom().spendPoint(AscendedWisdom::MOVE_SPEED, c.points);
        warrior.stats->moveSpeed = 2;
        EXPECT_EQ(warrior.ai->stepPause(), plain);
        EXPECT_DOUBLE_EQ(player().worldView().wisdom(AscendedWisdom::MOVE_SPEED), c.points);
    }
}

TEST_F(AscendedWisdomTest, eachZoneOfThePanelHasItsAction) {
    struct Case {
        double x, y;
        const char* stat;
    } cases[] = {
        {40, 40, AscendedWisdom::DAMAGE},       {200, 40, AscendedWisdom::DROP_RATE},
        {40, 80, AscendedWisdom::ATTACK_SPEED}, {200, 80, AscendedWisdom::MOVE_SPEED},
        {40, 120, AscendedWisdom::CRIT_DAMAGE}, {200, 120, AscendedWisdom::CRIT_CHANCE},
    };
    wisdom().wisdom[AscendedWisdom::POINTS] = 10;
    wisdom().open();
    harness.frames(10);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stat);
        tapPanel(c.x, c.y);
        EXPECT_EQ(at(c.stat), 1);
    }
    // Six taps at one point each leave 10 - 6 = 4.
    EXPECT_EQ(at(AscendedWisdom::POINTS), 4);
    Confirm& confirm = *harness.director().ui->confirm;
    tapPanel(100, 170);
    EXPECT_EQ(confirm.text, "RESET ASCENDED WISDOM?");
    // The reset waits for this answer; then the six spent points join the 4 left.
    confirm.yes();
    EXPECT_EQ(at(AscendedWisdom::POINTS), 10);
    tapPanel(100, 10);
    EXPECT_FALSE(wisdom().opened);
    wisdom().open();
    // The same spot that is refused later during a raid: here it closes the panel and starts the
    // way into heaven.
    tapPanel(100, 210);
    EXPECT_FALSE(wisdom().opened);
    harness.frames(6);
    EXPECT_EQ(harness.director().state, Director::STATE_DUNGEON);
    EXPECT_EQ(harness.director().levelManager->levelInfo->dungeonId(), "heaven");

    // During a weekly raid the entry does nothing, the panel included.
    harness.director().isEvent = true;
    wisdom().open();
    harness.frames(10);
    tapPanel(100, 210);
    EXPECT_TRUE(wisdom().opened);
    harness.frames(6);
    EXPECT_EQ(harness.director().state, Director::STATE_DUNGEON);
    EXPECT_TRUE(harness.director().isEvent);
}

TEST_F(AscendedWisdomTest, theHeavenEntryIsRefusedWhileTheGameIsBusyElsewhere) {
    Director& director = harness.director();
    // A dungeon state by itself allows entry; it is the event, arena or invasion flag, or the
    // dungeon id, that forbids it.
    struct Case {
        const char* name;
        std::function<void()> set;
        bool allowed;
    } cases[] = {
        {"the hub", [] {}, true},
        {"a raid", [&] { director.state = Director::STATE_DUNGEON; }, true},
        {"wait", [&] { director.state = Director::STATE_WAIT; }, false},
        {"a weekly raid", [&] { director.state = Director::STATE_DUNGEON, director.isEvent = true; }, false},
        {"the arena", [&] { director.state = Director::STATE_DUNGEON, director.isArena = true; }, false},
        {"an invasion", [&] { director.state = Director::STATE_DUNGEON, director.isInvading = true; }, false},
        {"the Sanctuary",
         [&] {
             director.state = Director::STATE_DUNGEON,
             director.levelManager->levelInfo->currentDungeonId = "end";
         },
         false},
        {"a box waits", [&] { player().godHand().isMonsterBox = true; }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.set();
        EXPECT_EQ(wisdom().canEnterHeaven(), c.allowed);
        // Puts back whatever a case may have changed, so that each one is judged by its own
        // setting alone.
        director.state = Director::STATE_HUB;
        director.isEvent = director.isArena = director.isInvading = false;
        director.levelManager->levelInfo->currentDungeonId = "sandy";
        player().godHand().isMonsterBox = false;
    }
    director.state = Director::STATE_WAIT;
    // Calls the entry directly, past the panel, to show that enterHeaven keeps to the rule itself.
    // Six frames are enough for an allowed entry to reach the dungeon in the test above.
    wisdom().enterHeaven();
    harness.frames(6);
    EXPECT_EQ(director.state, Director::STATE_WAIT);
}
