/*
 * Drives the roster of captured monsters through its whole range: saving and loading as text,
 * activation, capture with boxes, buying boxes, pets on the map and the panel's scrolling,
 * hovering and taps. The fixture starts each test in the hub and supplies monsters, a waiting box
 * and separate gem balances for back end and player. A box use runs from boxWaits through
 * useMonsterBox or useMasterBox to the confirm dialog, whose answer captures the monster or
 * returns the box. Tests of the capture rules call beastCapture directly and skip the dialog.
 * Purchases and panel movements need frames to run before their results can be read.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "actors/Enemy.h"
#include "actors/Hero.h"
#include "app/Director.h"
#include "app/Game.h"
#include "base/Embed.h"
#include "base/GameEventListener.h"
#include "base/Observer.h"
#include "base/PlayerStats.h"
#include "interface/Confirm.h"
#include "interface/InfoBox.h"
#include "interface/UI.h"
#include "platform/Platform.h"
#include "platform/backend/ScriptedBackend.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Image.h"
#include "platform/engine/TextField.h"
#include "platform/engine/TouchProcessor.h"
#include "player/BeastCapture.h"
#include "player/BeastItem.h"
#include "player/Beastmaster.h"
#include "player/Gems.h"
#include "player/GodHand.h"
#include "player/Inventory.h"
#include "player/ItemUI.h"
#include "player/Player.h"
#include "player/Roster.h"
#include "services/APIs.h"
#include "services/SaveData.h"
#include "support/GameHarness.h"
#include "world/LevelInfo.h"
#include "world/LevelManager.h"
#include "world/SpriteEntityManager.h"

namespace {

// Keeps the event types in the order they arrive and ignores their arguments.
struct EventLog : GameEventListener {
    std::vector<std::string> names;
    void event(const std::string& type, const EventArgs*) override { names.push_back(type); }
};

class BeastmasterTest : public ::testing::Test {
protected:
    GameHarness harness{false, 9};

    void SetUp() override {
        harness.enterHub();
        harness.frames(2);
    }
    Player& player() { return *harness.director().player; }
    Beastmaster& keeper() { return player().beastmaster(); }
    GodHand& hand() { return player().godHand(); }
    Confirm& confirm() { return *harness.director().ui->confirm; }
    // The balance the back end holds, and the one the player sees.
    ScriptedBackend& backend() { return static_cast<ScriptedBackend&>(harness.platform->backend()); }
    // The two balances may differ on purpose: with 50 held and 150 shown, a price of 100 looks
    // affordable to the player but the back end refuses it.
    void setGems(int64_t held, double shown) {
        backend().setGems(harness.game().apis->backendId, held);
        player().gems().setAmount(shown);
    }
    // The request list grows over the whole test, so callers compare the count before and after a
    // step.
    int cloudWrites() {
        return static_cast<int>(
            std::count(backend().requests.begin(), backend().requests.end(), "updatePlayerData"));
    }
    // The result is dereferenced without a check, so the uid must exist in the enemies table.
    const nlohmann::json& row(int uid) { return *harness.game().embed->enemies.findFirst({"uid"}, {uid}); }
    // A monster of the table's row on the warrior's cell.
    std::shared_ptr<Enemy> monster(int uid, int level = 1) {
        Hero& warrior = *player().heroes.front();
        auto figure = harness.director().spriteManager->make<Enemy>(row(uid), warrior.posX, warrior.posY);
        figure->level = level;
        return figure;
    }
    // A box waits for its monster, as after dropping one on a hero during a raid.
    void boxWaits(bool master, bool soulbound = true) {
        Director& director = harness.director();
        // The dungeon state is set directly before the wait begins, because the tests expect the
        // game to be back in the dungeon once the wait ends.
        director.state = Director::STATE_DUNGEON;
        director.setState(Director::STATE_WAIT);
        (master ? hand().isMasterBox : hand().isMonsterBox) = true;
        ItemRecord box(
            *harness.game().embed->items.findFirst({"id"}, {master ? "usable_master" : "usable_box"}));
        // The bond is written to a clone, not to the record built from the table's row.
        box = box.clone();
        box.fields()["soulbound"] = soulbound;
        // The box is held here and not in the bag, so a box found in the bag later must have been
        // given back.
        hand().pendingConsumable = box;
    }
    std::shared_ptr<ItemUI> boxInBag() { return player().inventory().find("Box"); }
    int activeCount() {
        std::string text = keeper().save();
        int count = 0;
        // Entries read uid'level'active*, so '1* can match only at the end of an active entry. In
        // "3'5'1*7'2'0*" it is found once, and the level in "1'1'0*" does not match because a
        // quote follows it, not a star.
        for (std::size_t at = text.find("'1*"); at != std::string::npos; at = text.find("'1*", at + 1))
            ++count;
        return count;
    }
};

}  // namespace

TEST_F(BeastmasterTest, aNewGameHoldsTheFirstFourteenMonstersAtLevelOne) {
    ASSERT_EQ(keeper().beastList.size(), 14u);
    std::string expected;
    // Builds "1'1'0*2'1'0*" and so on up to uid 14: level 1 and not active.
    for (int uid = 1; uid <= 14; ++uid) expected += std::to_string(uid) + "'1'0*";
    EXPECT_EQ(keeper().save(), expected);
    EXPECT_EQ(keeper().beastList.front()->levelTxt->text, "LEVEL MAX");
    // Before the first ascension level 1 is already the cap, hence LEVEL MAX. A higher reset level
    // raises the cap, and resetLevelCap brings the shown text in line with it.
    player().resetLevel = 1;
    keeper().resetLevelCap();
    EXPECT_EQ(keeper().beastList.front()->levelTxt->text, "LEVEL 1");
    EXPECT_EQ(keeper().beastList.front()->data.value("isEnemy", false), true);
}

TEST_F(BeastmasterTest, theMonsterBoxAsksWithAChanceThatRisesWithTheBeastsHeld) {
    struct Case {
        const char* name;
        bool emptyRoster;
        int uid;
        const char* question;
    } cases[] = {
        {"14 held, uid 1", false, 1, "USE MONSTER BOX ON RAT? 76% CHANCE OF CAPTURE"},
        {"none held, uid 30", true, 30, "USE MONSTER BOX ON ANGEL? 0% CHANCE OF CAPTURE"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The roster must be emptied before the question is asked, since the chance is already
        // part of its text.
        if (c.emptyRoster) keeper().clear();
        boxWaits(false);
        auto prey = monster(c.uid);
        keeper().useMonsterBox(*prey);
        EXPECT_FALSE(confirm().hidden);
        EXPECT_EQ(confirm().text, c.question);
        // Another monster tapped while the question is open changes nothing.
        auto other = monster(5);
        keeper().useMonsterBox(*other);
        EXPECT_EQ(confirm().text, c.question);
        // Declining closes the question, so the next case can open its own.
        confirm().no();
    }
}

TEST_F(BeastmasterTest, theRosterTextRoundTripsAndBadEntriesAreSkipped) {
    // With one ascension the level cap is 5, which the merging cases below rely on.
    player().resetLevel = 1;
    // Entries for the same uid are merged: levels add up to the cap and the first entry's active
    // flag stays. So "7'2'0*7'1'1*" gives level 2 + 1 = 3 and remains inactive. A negative level,
    // a space before a number, a missing field or the uid 999 drops just that entry, and reading
    // goes on with the next.
    struct Case {
        const char* loaded;
        const char* saved;
    } cases[] = {
        {"3'5'1*7'2'0*", "3'5'1*7'2'0*"},
        {"3'5'1*3'2'0*", "3'5'1*"},  // 5 + 2 held at the cap of 5
        {"", ""},
        {"x'5'1*7'2'0*", "7'2'0*"},
        {"3'-1'0*3' 2'0*3'2*999'1'0*7'2'0*", "7'2'0*"},
        {"7'2'0*3'5'1", "7'2'0*"},  // the piece after the last "*" is dropped
        {"7'2'0*7'1'1*", "7'3'0*"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.loaded);
        // Each load replaces the roster, so what is saved comes from this text alone.
        keeper().load(c.loaded);
        EXPECT_EQ(keeper().save(), c.saved);
    }
    keeper().load("3'5'1*3'2'0*");
    // Merging must also leave a single active entry, carrying the capped level and not a second
    // pet for the same uid.
    ASSERT_EQ(keeper().activeList.size(), 1u);
    EXPECT_EQ(keeper().activeList.front()->level, 5);
}

TEST_F(BeastmasterTest, aFourthActivationLeavesTheLastThreeActive) {
    // Three can be active at once. The fourth activation pushes out the one activated first, so
    // beast 0 drops out and beast 1 moves to the front.
    for (int i = 0; i < 4; ++i) keeper().beastList[static_cast<std::size_t>(i)]->activate();
    EXPECT_EQ(activeCount(), 3);
    ASSERT_EQ(keeper().activeList.size(), 3u);
    EXPECT_FALSE(keeper().beastList[0]->active);
    EXPECT_EQ(keeper().activeList.front(), keeper().beastList[1].get());
    keeper().beastList[2]->deactivate();
    EXPECT_EQ(activeCount(), 2);
}

TEST_F(BeastmasterTest, levelsRiseUpToTheCapAndNeverFall) {
    keeper().clear();
    player().resetLevel = 1;
    boxWaits(true);
    // Capturing directly avoids the dialog, but a box must still be waiting. It is used up, which
    // is why boxWaits is called again before the second capture.
    keeper().beastCapture().capture(*monster(20, 12));
    BeastItem* golem = keeper().getPetByUID(20);
    ASSERT_TRUE(golem);
    // A first capture keeps the monster's own level of 12 even though the cap at this reset level
    // is 5.
    EXPECT_EQ(golem->level, 12);
    EXPECT_EQ(golem->levelTxt->text, "LEVEL MAX");
    EXPECT_EQ(player().stats().value(PlayerStats::MONSTERS_CAPTURED), 1);
    boxWaits(true);
    keeper().beastCapture().capture(*monster(20, 3));
    // Capturing a weaker one of the same kind neither lowers the level nor adds a second entry.
    // The pointer taken earlier is still used, so the existing entry has to stay in place.
    EXPECT_EQ(golem->level, 12);
    EXPECT_EQ(keeper().beastList.size(), 1u);

    player().resetLevel = 2;
    keeper().addToList(row(21), 2);
    // Adding the same row again sums the levels, 2 + 3 = 5. The text shows the number and not MAX
    // because the cap is higher after two ascensions.
    keeper().addToList(row(21), 3);
    EXPECT_EQ(keeper().getPetByUID(21)->levelTxt->text, "LEVEL 5");
    EXPECT_DOUBLE_EQ(keeper().getPetByUID(21)->data.value("level", 0.0), 5);
}

TEST_F(BeastmasterTest, aNoOrACancelGivesTheUsedBoxBackAndEndsTheWait) {
    Director& director = harness.director();
    for (const char* answer : {"no", "cancel", "yes to a monster gone"}) {
        SCOPED_TRACE(answer);
        boxWaits(false);
        auto prey = monster(1);
        keeper().useMonsterBox(*prey);
        ASSERT_FALSE(boxInBag());
        // The first letter of the answer picks the branch; the remaining case begins with a y.
        if (answer[0] == 'n') {
            confirm().no();
        } else if (answer[0] == 'c') {
            keeper().cancelBox();
        } else {
            // The monster dies while the question is open, so a yes has nothing left to capture
            // and must return the box. A fresh monster then takes its place, so that the checks
            // for a living one below mean something.
            prey->die();
            confirm().yes();
            prey = monster(1);
        }
        EXPECT_EQ(director.state, Director::STATE_DUNGEON);
        EXPECT_FALSE(hand().isMonsterBox || hand().isMasterBox);
        auto back = boxInBag();
        ASSERT_TRUE(back);
        // The returned box must still carry the bond it had while waiting.
        EXPECT_EQ(back->data.fields().value("soulbound", false), true);
        EXPECT_FALSE(prey->dead);
        // The question's late answer neither captures nor gives a second box.
        confirm().yes();
        EXPECT_FALSE(prey->dead);
        // Removing the returned box leaves the bag without one, so a second box would show up in
        // the next check.
        player().inventory().remove(back->index.first, back->index.second);
        EXPECT_FALSE(boxInBag());
    }
}

TEST_F(BeastmasterTest, aCaptureKillsTheMonsterWithoutExperienceOrAKillCount) {
    EventLog log;
    harness.director().observer->addListener(&log);
    boxWaits(true);
    auto prey = monster(30, 4);
    // Experience and kills are noted first, because a capture ends in the monster's death and must
    // still leave both unchanged.
    int experience = player().heroes.front()->experience;
    double kills = player().stats().value(PlayerStats::ENEMIES_KILLED);
    keeper().useMasterBox(*prey);
    EXPECT_EQ(confirm().text, "USE MASTER BOX ON ANGEL?");
    confirm().yes();
    EXPECT_TRUE(prey->dead);
    EXPECT_EQ(harness.director().state, Director::STATE_DUNGEON);
    EXPECT_FALSE(hand().isMasterBox);
    // The last seven characters are exactly the new entry, "30'4'0*": added at the end, with the
    // monster's level and not active.
    EXPECT_EQ(keeper().save().substr(keeper().save().size() - 7), "30'4'0*");
    EXPECT_EQ(player().heroes.front()->experience, experience);
    EXPECT_EQ(player().stats().value(PlayerStats::ENEMIES_KILLED), kills);
    // The defeat event is still sent to listeners, although the kill statistic does not move.
    EXPECT_NE(std::find(log.names.begin(), log.names.end(), Observer::EVENT_DEFEAT_ENEMY), log.names.end());
    // No capture without a box.
    auto other = monster(29, 2);
    // The first capture used up the box, so this call must change nothing.
    keeper().beastCapture().capture(*other);
    EXPECT_FALSE(other->dead);
    EXPECT_FALSE(keeper().isAlreadyCaptured(29));
}

TEST_F(BeastmasterTest, petsFollowThePartyExceptInTheArenaAndTheSanctuary) {
    for (int i = 0; i < 3; ++i) keeper().beastList[static_cast<std::size_t>(i)]->activate();
    LevelInfo& info = *harness.director().levelManager->levelInfo;
    Hero& warrior = *player().heroes.front();
    struct Case {
        const char* dungeon;
        std::size_t pets;
    } cases[] = {{"sandy", 3}, {"arena", 0}, {"end", 0}, {"heaven", 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dungeon);
        // Clears the pets of the previous case so that they are not counted again.
        harness.director().spriteManager->removeSummons();
        info.currentDungeonId = c.dungeon;
        player().roster().deployHeroesAt(warrior.posX, warrior.posY);
        std::size_t pets = 0;
        // Pets stand in the same list as the heroes, so they are told apart by summoned(). Empty
        // places and dead figures are passed over.
        for (const auto& figure : harness.director().spriteManager->heroes.snapshot())
            if (figure && figure->summoned() && !figure->dead) ++pets;
        EXPECT_EQ(pets, c.pets);
    }
}

TEST_F(BeastmasterTest, aBoxIsGivenOnlyOnTheBackEndsYes) {
    struct Case {
        const char* name;
        bool spendFails;
        bool given;
    } cases[] = {{"spent", false, true}, {"failed", true, false}};
    for (const Case& c : cases) {
        // Both cases show 150 gems to the player, so the question opens either way. Only the back
        // end's balance decides whether the spend goes through.
        SCOPED_TRACE(c.name);
        // A failing spend: the back end holds fewer gems than the player sees.
        setGems(c.spendFails ? 50 : 150, 150);
        harness.director().savedata->lastCloudSave = 0;
        int writes = cloudWrites();
        keeper().buyBox();
        ASSERT_EQ(confirm().text, "BUY MONSTER BOX FOR 100 GEMS?");
        confirm().yes();
        // Tried while the first spend is still unanswered. If a question does open it is accepted
        // too, so a second purchase would show in the amount, the balance or the number of cloud
        // writes.
        keeper().buyBox();  // one purchase at a time
        if (!confirm().hidden) confirm().yes();
        // A yes alone gives nothing; the box appears after the back end has answered.
        EXPECT_FALSE(boxInBag());
        harness.frames(2);
        auto box = boxInBag();
        EXPECT_EQ(static_cast<bool>(box), c.given);
        if (box) {
            EXPECT_EQ(box->data.amount(), 1);
            EXPECT_EQ(box->data.fields().value("soulbound", false), true);
            // 150 shown less the price of 100.
            EXPECT_DOUBLE_EQ(player().gems().amount, 50);
            EXPECT_EQ(cloudWrites(), writes + 1) << "the spend reaches the cloud with the box";
            // The next case expects no box, so this one is taken out again.
            player().inventory().remove(box->index.first, box->index.second);
        }
    }
    // One gem short of the price: not even the question may open.
    player().gems().setAmount(99);
    keeper().buyBox();
    EXPECT_TRUE(confirm().hidden);
}

TEST_F(BeastmasterTest, theScrollBarMovesTheRowsWhileMoreThanEightBeastsAreHeld) {
    keeper().show();
    keeper().open();
    harness.frames(20);
    ASSERT_TRUE(keeper().bgScroll->visible);
    // Fourteen beasts at four to a row fill four rows. The farthest scroll is three rows of 83, or
    // 249, which brings the last row to the top.
    EXPECT_EQ(keeper().totalRows, 4);
    EXPECT_DOUBLE_EQ(keeper().maxScroll, 3 * 83);
    Rect knob = keeper().scroll->getBounds(nullptr);
    double x = knob.x + knob.width / 2;
    TouchProcessor& touches = harness.engine->touches();
    touches.down(x, knob.y + knob.height / 2);
    harness.frames(1);
    // The pointer goes far beyond the end of the track, so this also checks that the ratio stops
    // at 1.
    touches.move(x, knob.y + 400);
    // The rows need a number of frames to reach their place, both during the drag and after the
    // release.
    harness.frames(30);
    touches.up(x, knob.y + 400);
    harness.frames(30);
    EXPECT_FALSE(keeper().dragged);
    EXPECT_NEAR(keeper().scrollRatio, 1, 1e-6);
    EXPECT_FALSE(keeper().beastList.front()->holder->visible);  // the first row scrolled away
    EXPECT_TRUE(keeper().beastList.back()->holder->visible);
    // At full scroll the last row sits at the top of the view: 249 - 249 = 0.
    EXPECT_DOUBLE_EQ(keeper().beastList.back()->holder->y, 0);

    harness.engine->sendWheel(-1000);
    harness.frames(30);
    EXPECT_NEAR(keeper().scrollRatio, 0, 1e-6);
    EXPECT_TRUE(keeper().beastList.front()->holder->visible);

    // Scrolls down again first, so that the load below has a position to reset. Two beasts need no
    // bar, and a leftover offset would keep their row out of view.
    harness.engine->sendWheel(1000);
    harness.frames(30);
    keeper().load("1'1'0*2'1'0*");
    harness.frames(30);
    EXPECT_FALSE(keeper().bgScroll->visible);
    EXPECT_EQ(keeper().scrollRatio, 0);
}

TEST_F(BeastmasterTest, hoveringABeastShowsItsRecordUntilThePointerLeaves) {
    keeper().show();
    keeper().open();
    harness.frames(20);
    InfoBox& info = *harness.director().ui->infoBox;
    BeastItem& bat = *keeper().beastList[4];
    Rect card = bat.picture->getBounds(nullptr);
    TouchProcessor& touches = harness.engine->touches();
    // A move without a press counts as hovering; no touch is started.
    touches.move(card.x + card.width / 2, card.y + card.height / 2);
    harness.frames(1);
    EXPECT_TRUE(bat.hovered);
    EXPECT_TRUE(info.visible);
    EXPECT_EQ(info.data.text("id"), "bat");
    EXPECT_TRUE(info.data.flag("isEnemy"));
    // A point away from the card. A few frames pass before the box has to be gone.
    touches.move(5, 470);
    harness.frames(6);
    EXPECT_FALSE(bat.hovered);
    EXPECT_FALSE(info.visible);
}

TEST_F(BeastmasterTest, theShopStripAsksForTheBoxUnderTheFinger) {
    keeper().show();
    keeper().open();
    harness.frames(20);
    // Enough for either box, so a missing question cannot be due to the price.
    player().gems().setAmount(5000);
    struct Case {
        double below;
        const char* question;
    } cases[] = {{280, "BUY MASTER BOX FOR 4000 GEMS?"}, {340, "BUY MONSTER BOX FOR 100 GEMS?"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.below);
        // The taps are placed relative to the panel: 280 below its top asks for the master box,
        // 340 for the monster box.
        harness.tap(keeper().holder->x + 100, keeper().holder->y + c.below);
        EXPECT_FALSE(confirm().hidden);
        EXPECT_EQ(confirm().text, c.question);
        confirm().no();
    }
    EXPECT_TRUE(keeper().opened);
    // Declining left the panel open; a tap on the head closes it.
    harness.tapOn(*keeper().head);
    EXPECT_FALSE(keeper().opened);
}
