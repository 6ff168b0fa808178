/*
 * Runs the whole game in a harness and follows the director through its states: login, hub,
 * waiting, dungeon and back. Tests call a director method such as enterDungeon() or goBase(), let
 * frames pass where something is delayed, then read the state, the tick, the banner and the
 * heroes' cells. An EventLog on the director's observer records what was announced and in what
 * order. Most tests start in the hub, while the two login tests build their own harness because
 * they must begin before it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "actors/Hero.h"
#include "app/Director.h"
#include "app/Game.h"
#include "base/Observer.h"
#include "interface/Confirm.h"
#include "interface/LevelUI.h"
#include "interface/MissionManager.h"
#include "interface/QuestManager.h"
#include "interface/TitleAndPause.h"
#include "interface/UI.h"
#include "platform/Platform.h"
#include "platform/backend/ScriptedBackend.h"
#include "player/Player.h"
#include "player/RaidFlow.h"
#include "player/Roster.h"
#include "services/APIs.h"
#include "support/GameHarness.h"
#include "world/LevelInfo.h"
#include "world/LevelManager.h"

namespace {

// Keeps the type of each event in order of arrival and drops the arguments, so tests can look at
// the last event or count one kind.
struct EventLog : GameEventListener {
    std::vector<std::string> types;
    void event(const std::string& type, const EventArgs*) override { types.push_back(type); }
};

class DirectorTest : public ::testing::Test {
protected:
    GameHarness harness;
    Game& game = harness.game();
    Director& director = harness.director();
    Player& player = *director.player;
    EventLog events;

    void SetUp() override {
        harness.enterHub();
        // Added after the hub is entered, so the events of that first entry are not in the log.
        director.observer->addListener(&events);
    }
};

}  // namespace

TEST_F(DirectorTest, questListHearsEventsBeforeTheMissions) {
    // At least two and not exactly two, since the fixture's own log is a listener as well.
    ASSERT_GE(director.observer->listenersList.size(), 2u);
    EXPECT_EQ(director.observer->listenersList[0], &player.quests());
    EXPECT_EQ(director.observer->listenersList[1], director.missionManager.get());
}

// The floor is the level minus 15, but at least 1: level 17 starts on floor 2 and level 20 on
// floor 5, while 0, 15 and 16 all start on floor 1.
TEST_F(DirectorTest, startingFloorFollowsTheAscensionLevel) {
    struct Case {
        int level, floor;
    };
    for (Case c : {Case{0, 1}, Case{15, 1}, Case{16, 1}, Case{17, 2}, Case{20, 5}}) {
        SCOPED_TRACE(c.level);
        player.resetLevel = c.level;
        director.enterDungeon(0, false, false);
        EXPECT_EQ(director.levelManager->levelInfo->currentFloor, c.floor);
    }
}

TEST_F(DirectorTest, enteringADungeonShowsTheBannerAndSendsEnter) {
    player.resetLevel = 2;
    director.enterDungeon(0, false, false);
    EXPECT_EQ(director.state, Director::STATE_DUNGEON);
    EXPECT_EQ(director.tick, 0);
    EXPECT_EQ(director.ui->levelUI->title, "SANDY CAVERNS");
    EXPECT_EQ(director.ui->levelUI->subtitle, "1ST FLOOR - ASCENSION LEVEL 2");
    EXPECT_EQ(events.types.back(), "enter");
    EXPECT_TRUE(player.autoProgress);
}

TEST_F(DirectorTest, offlineQuestionFromTick721AndAgainAfterANo) {
    director.setState(Director::STATE_LOGIN);
    director.tick = 0;
    Confirm& confirm = *director.ui->confirm;
    // Tick 720 is the last quiet one, and the question comes on the next frame.
    harness.frames(720);
    EXPECT_EQ(director.tick, 720);
    EXPECT_TRUE(confirm.hidden);
    harness.frames(1);
    ASSERT_FALSE(confirm.hidden);
    EXPECT_EQ(confirm.text, Director::OFFLINE_QUESTION);
    confirm.no();
    EXPECT_TRUE(confirm.hidden);
    // A no just closes the question. The tick is still past the limit, so one frame later it is
    // asked again, until a yes leaves the login state.
    harness.frames(1);
    EXPECT_FALSE(confirm.hidden);
    confirm.yes();
    EXPECT_TRUE(game.apis->isGuest);
    EXPECT_EQ(director.state, Director::STATE_HUB);
    harness.frames(1);
    EXPECT_TRUE(confirm.hidden);
}

TEST_F(DirectorTest, sanctuaryWaitsForItsOpponentAfterSanctuaryThenEnter) {
    director.enterDungeon(Director::DUNGEON_SANCTUARY, false, false);
    // Just the last two events matter here, and their order: "sanctuary" has to come before
    // "enter".
    std::vector<std::string> tail(events.types.end() - 2, events.types.end());
    EXPECT_EQ(tail, (std::vector<std::string>{"sanctuary", "enter"}));
    EXPECT_EQ(director.state, Director::STATE_WAIT);
    Hero& first = *player.roster().firstLivingHero();
    EXPECT_EQ(first.lastSaid, "In this timeless place we see*THE FUTURE");
    // The second line is spoken by frame 240 while the director still waits. Sixty frames later,
    // at 300, the fight may begin.
    harness.frames(4 * 60);
    EXPECT_EQ(first.lastSaid, "Get ready to fight what we could*BECOME");
    EXPECT_EQ(director.state, Director::STATE_WAIT);
    harness.frames(60);
    EXPECT_EQ(director.state, Director::STATE_DUNGEON);
}

TEST_F(DirectorTest, aGuestInvasionPlacesTheDefendersAfterTheBuild) {
    game.apis->isGuest = true;
    director.goInvade();
    // The world is held at -1 until the build is done. After that the sleep is a countdown of 10.
    EXPECT_EQ(game.sleep, -1);
    harness.frames(3);
    EXPECT_EQ(director.state, Director::STATE_DUNGEON);
    EXPECT_TRUE(director.isInvading);
    EXPECT_EQ(game.sleep, 10);
    Hero& first = *player.roster().firstLivingHero();
    EXPECT_EQ(first.posX, 17);
    EXPECT_EQ(first.posY, 7);
    int tick = director.tick;
    // Nine frames pass without a tick, and the tenth is the first to count again.
    harness.frames(9);
    EXPECT_EQ(director.tick, tick);
    harness.frames(1);
    EXPECT_EQ(director.tick, tick + 1);
}

TEST_F(DirectorTest, arenaNextFloorWithoutRoomsUsesTheArenaCell) {
    director.enterDungeon(Director::DUNGEON_ARENA, false, false, true);
    // Without a room there is no room to place the party in, so the fixed cell (14, 14) checked
    // below is used.
    ASSERT_TRUE(director.levelManager->roomList.empty());
    director.nextFloor(false);
    Hero& first = *player.roster().firstLivingHero();
    EXPECT_EQ(first.posX, 14);
    EXPECT_EQ(first.posY, 14);
    EXPECT_EQ(director.levelManager->levelInfo->currentFloor, 2);
    EXPECT_EQ(events.types.back(), "next");
}

TEST_F(DirectorTest, timerFiresCycleOnlyInDungeonsAcrossRuns) {
    director.enterDungeon(0, false, false);
    harness.frames(700);
    director.goBase(Director::STATE_HUB, false);
    harness.frames(300);
    director.enterDungeon(0, false, false);
    harness.frames(500);
    // 700 + 500 = 1200: the 300 frames in the hub add nothing, and neither goBase() nor a new run
    // sets the timer back.
    EXPECT_EQ(director.timer, 1200);
}

TEST_F(DirectorTest, goBaseClearsTheRunMarksAndSendsHub) {
    director.enterDungeon(Director::DUNGEON_ARENA, true, false, true);
    director.goBase(Director::STATE_HUB, false);
    EXPECT_FALSE(director.isArena || director.isEvent || director.isInvading);
    // Coming home starts the tick at 110, unlike entering a dungeon, which starts it at 0.
    EXPECT_EQ(director.tick, 110);
    EXPECT_EQ(director.ui->levelUI->title, "HERO'S KEEP");
    EXPECT_EQ(director.ui->levelUI->subtitle, "ASCENSION LEVEL 0");
    EXPECT_EQ(events.types.back(), "hub");
}

TEST(DirectorLogin, aLoginAnsweringAfterTheOfflineChoiceDoesNotRebuildTheHub) {
    GameHarness harness;
    Director& director = harness.director();
    EventLog events;
    director.observer->addListener(&events);
    auto& backend = static_cast<ScriptedBackend&>(harness.platform->backend());
    // Holds back the login's answer, so that the 725 frames go past tick 720 and the offline
    // question opens first.
    backend.holdAnswers(true);
    director.ui->titleAndPause->play();
    harness.frames(725);
    ASSERT_EQ(director.state, Director::STATE_LOGIN);
    director.ui->confirm->yes();
    EXPECT_EQ(director.state, Director::STATE_HUB);
    EXPECT_TRUE(harness.game().apis->isGuest);
    backend.holdAnswers(false);
    // The late answer arrives now, when the player is already a guest in the hub. Were it still
    // acted on, "start" or "hub" would be counted twice.
    harness.frames(5);
    EXPECT_EQ(std::count(events.types.begin(), events.types.end(), "start"), 1);
    EXPECT_EQ(std::count(events.types.begin(), events.types.end(), "hub"), 1);
}

TEST(DirectorLogin, aFailedLoginDuringTheOfflineQuestionGoesOnAsAGuestWithNoQuestionLeft) {
    GameHarness harness;
    Director& director = harness.director();
    auto& backend = static_cast<ScriptedBackend&>(harness.platform->backend());
    // Arranged before play() sends the login. The failure is held back with the other answers and
    // arrives once they are released.
    backend.failNext("loginWithDeviceId", 1001);
    backend.holdAnswers(true);
    director.ui->titleAndPause->play();
    harness.frames(725);
    ASSERT_EQ(director.state, Director::STATE_LOGIN);
    ASSERT_EQ(director.ui->confirm->text, Director::OFFLINE_QUESTION);
    backend.holdAnswers(false);
    harness.frames(1);
    EXPECT_EQ(director.state, Director::STATE_HUB);
    EXPECT_TRUE(harness.game().apis->isGuest);
    // Nobody answers the question in this test, so the failed login itself has to close it, and
    // the two frames below show that it stays closed.
    EXPECT_TRUE(director.ui->confirm->hidden);
    harness.frames(2);
    EXPECT_TRUE(director.ui->confirm->hidden);
}

TEST_F(DirectorTest, aWipeReturnsToTheHubAndAscendsOnlyInTheSanctuaryOutsideAnInvasion) {
    struct Case {
        int dungeon;
        bool invading;
        int level;
    };
    for (Case c : {Case{0, false, 0}, Case{Director::DUNGEON_SANCTUARY, false, 1},
                   Case{Director::DUNGEON_SANCTUARY, true, 0}}) {
        // Gives each case its own number, since two of them share a dungeon.
        SCOPED_TRACE(c.dungeon * 10 + c.invading);
        player.resetLevel = 0;
        events.types.clear();
        director.isInvading = c.invading;
        director.enterDungeon(c.dungeon, false, false);
        player.raidFlow().everybodyDead();
        // Called twice on purpose: the second call must not bring a second return to the hub or a
        // second ascension.
        player.raidFlow().everybodyDead();
        harness.frames(3 * 60 + 10);
        EXPECT_EQ(director.state, Director::STATE_HUB);
        EXPECT_EQ(player.resetLevel, c.level);
        // Each case starts at level 0, so the level reached is also the number of "ascend" events
        // expected.
        EXPECT_EQ(std::count(events.types.begin(), events.types.end(), "ascend"), c.level);
        EXPECT_EQ(std::count(events.types.begin(), events.types.end(), "hub"), 1);
    }
}

TEST_F(DirectorTest, beingInvadedAsAGuestIsCalledOutOneAndAHalfSecondsLater) {
    for (bool guest : {false, true}) {
        SCOPED_TRACE(guest);
        game.apis->isGuest = guest;
        director.enterDungeon(0, false, false);
        Hero& first = *player.roster().firstLivingHero();
        // Entering the dungeon may have made the hero speak, so the line is emptied to make the
        // checks for silence mean something.
        first.lastSaid.clear();
        director.beInvaded();
        // At 60 frames a second the call is due at frame 90. Frame 80 is still silent, and by
        // frame 100 a guest's hero has spoken.
        harness.frames(80);
        EXPECT_EQ(first.lastSaid, "");
        harness.frames(20);
        EXPECT_EQ(first.lastSaid, guest ? "We are being*Invaded!" : "");
    }
}
