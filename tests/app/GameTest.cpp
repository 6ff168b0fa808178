/*
 * Drives the whole game frame by frame and checks when the world, the HUD and the services are
 * updated: in normal play, under a world freeze, while paused and during the frames that clear one
 * area before the next is built. Most of the frame tests start in the hub and plant calls on the
 * delay clock, so that a change is asked for from inside the world's own update. They then compare
 * tick counters before and after a known number of frames. The start-up tests build their own
 * harnesses to check seeding and the report of data problems.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "actors/Bullet.h"
#include "actors/Hero.h"
#include "actors/Message.h"
#include "app/Bg.h"
#include "app/Director.h"
#include "app/Game.h"
#include "app/SoundManager.h"
#include "base/DelayClock.h"
#include "base/LayerManager.h"
#include "base/Observer.h"
#include "base/Random.h"
#include "base/Settings.h"
#include "interface/Portrait.h"
#include "interface/TitleAndPause.h"
#include "interface/UI.h"
#include "platform/engine/Container.h"
#include "player/Player.h"
#include "services/APIs.h"
#include "services/PartyExchange.h"
#include "services/SaveData.h"
#include "support/GameHarness.h"

namespace {

// Hears every game event after the quest list and the missions.
struct EventLog : GameEventListener {
    std::vector<std::string> types;
    // Keeps the types in order of arrival, so a test can check the sequence as well as the count.
    // The listener is registered by plain pointer.
    void event(const std::string& type, const EventArgs*) override { types.push_back(type); }
    int count(const std::string& type) const {
        return static_cast<int>(std::count(types.begin(), types.end(), type));
    }
};

// A floating text that counts its updates.
struct CountingMessage : Message {
    using Message::Message;
    int updates = 0;
    void update() override { ++updates; }
};

// What the services of a normal frame leave behind, to tell a frame with updates from one
// without.
struct Footprint {
    int worldTick, soundTick, bgTick, hudTick, apisTimer;
    bool operator==(const Footprint&) const = default;
};

// Takes one counter from each part of the frame. Two equal footprints mean that none of these five
// moved in between.
Footprint footprint(Game& game) {
    return {game.director->tick, game.soundManager->tick, game.bg->tick,
            game.director->ui->titleAndPause->tick, game.apis->exchange().lastSubmit};
}

class GameFrameTest : public ::testing::Test {
protected:
    GameHarness harness;
    Game& game = harness.game();
    Director& director = harness.director();

    void SetUp() override { harness.enterHub(); }
    // Sets the world freeze from inside the world's update of the next frame.
    void sleepDuringNextFrame(int value) {
        // A delay of 0 comes due in the very next world update, so the value is set in the middle
        // of that frame. The frame run here is the one that sets it; the freeze is first felt in
        // the frame after.
        director.delayClock->delayedCall(0, [this, value] { game.sleep = value; });
        harness.frames(1);
    }
};

}  // namespace

TEST_F(GameFrameTest, titlePlayButtonPassesThroughLoginIntoTheHub) {
    EXPECT_EQ(director.state, Director::STATE_HUB);
    EXPECT_EQ(director.prevState, Director::STATE_LOGIN);
    std::string log = harness.logText();
    auto login = log.find("SET STATE: login");
    // The second search starts at the login entry, so it passes only if the base state was logged
    // after it.
    ASSERT_NE(login, std::string::npos);
    EXPECT_NE(log.find("SET STATE: base", login), std::string::npos);
}

// The count is lowered before it is tested: 1 becomes 0 and the world runs in that same frame. A
// sleep of n therefore skips n - 1 world frames.
TEST_F(GameFrameTest, sleepOneFreezesNoWorldFrame) {
    sleepDuringNextFrame(1);
    int tick = director.tick;
    harness.frames(1);
    EXPECT_EQ(game.sleep, 0);
    EXPECT_EQ(director.tick, tick + 1);
}

TEST_F(GameFrameTest, sleepTenStandsNineFramesAndRunsInTheTenth) {
    sleepDuringNextFrame(10);
    int tick = director.tick;
    for (int frame = 1; frame <= 9; ++frame) {
        harness.frames(1);
        SCOPED_TRACE(frame);
        EXPECT_EQ(director.tick, tick);
    }
    harness.frames(1);
    EXPECT_EQ(director.tick, tick + 1);
}

// A negative sleep does not count down; the world stands until somebody sets it back to 0.
// Floating texts, portraits, the HUD and the autosave timer go on meanwhile, one step a frame.
TEST_F(GameFrameTest, sleepMinusOneHoldsTheWorldButNotTheHud) {
    auto message = std::make_shared<CountingMessage>(director.world());
    director.messageList.push_back(message);
    Hero& hero = *director.player->heroes.front();
    bool delayedRan = false;
    game.sleep = -1;
    // Short enough to come due well within the 30 frames if the delay clock ran with the HUD. It
    // must wait, because that clock belongs to the frozen world.
    director.delayClock->delayedCall(0.05, [&] { delayedRan = true; });
    Footprint before = footprint(game);
    auto& portrait = dynamic_cast<Portrait&>(*hero.portrait);
    int portraitUpdates = portrait.updates;
    int autosave = director.savedata->autosaveTimer;
    harness.frames(30);
    Footprint after = footprint(game);
    EXPECT_EQ(after.worldTick, before.worldTick);
    EXPECT_FALSE(delayedRan);
    EXPECT_EQ(after.hudTick, before.hudTick + 30);
    EXPECT_EQ(message->updates, 30);
    EXPECT_EQ(portrait.updates, portraitUpdates + 30);
    EXPECT_EQ(director.savedata->autosaveTimer, autosave - 30);
    game.sleep = 0;
    // The delay is counted from where it stood, so the call runs only after the world has moved
    // again.
    harness.frames(4);
    EXPECT_TRUE(delayedRan);
    EXPECT_EQ(director.tick, before.worldTick + 4);
}

// With k the frame that asks for the change, k ends in GARBAGE1, k+1 in GARBAGE2 and k+2 in
// GARBAGE_ENDED. Frame k+3 clears and builds, and k+4 is the first to update anything again.
TEST_F(GameFrameTest, areaChangeRunsThreeEmptyFramesThenTheNewArea) {
    EventLog events;
    director.observer->addListener(&events);
    bool oldCallRan = false;
    // Belongs to the hub and must die with it. The bullet below is there for the same reason, as
    // an object that the clear has to remove.
    director.delayClock->delayedCall(5, [&] { oldCallRan = true; });
    director.bulletList.push_back(std::make_unique<Bullet>(&director.world()));
    // Frame k: the change is asked for from inside the world's update.
    director.delayClock->delayedCall(0, [this] { director.enterDungeon(0); });
    harness.frames(1);
    EXPECT_EQ(game.state, Game::GAME_GARBAGE1);
    Footprint frameK = footprint(game);
    for (const char* expected : {Game::GAME_GARBAGE2, Game::GAME_GARBAGE_ENDED}) {
        harness.frames(1);
        EXPECT_EQ(game.state, expected);
        EXPECT_EQ(footprint(game), frameK);
        // The old area stays the current state until the continuation runs; only the game's own
        // state moves on.
        EXPECT_EQ(director.state, Director::STATE_HUB);
    }
    harness.frames(1);  // k+3: the level is cleared and the dungeon built, which resets tick
    // Only the world's tick differs from frame k, which shows that the sound, background, HUD and
    // service counters stood still in the building frame too.
    frameK.worldTick = 0;
    EXPECT_EQ(footprint(game), frameK);
    EXPECT_EQ(game.state, Game::GAME_RUNNING);
    EXPECT_EQ(director.state, Director::STATE_DUNGEON);
    EXPECT_EQ(events.count("enter"), 1);
    EXPECT_TRUE(director.bulletList.empty());
    EXPECT_EQ(director.delayClock->pendingCount(), 0u);
    harness.frames(1);  // k+4: the first normal frame
    EXPECT_EQ(director.tick, 1);
    EXPECT_EQ(game.soundManager->tick, frameK.soundTick + 1);
    // Long after the old call's delay, to show that it was dropped and not merely postponed.
    harness.frames(600);
    EXPECT_FALSE(oldCallRan);
}

TEST_F(GameFrameTest, aSecondClearRestartsWithTheNewerContinuation) {
    EventLog events;
    director.observer->addListener(&events);
    director.enterDungeon(0);
    harness.frames(2);
    EXPECT_EQ(game.state, Game::GAME_GARBAGE_ENDED);
    // The first clear is one frame from its end when this arrives. The count of three starts again
    // and the dungeon's continuation is replaced, so "enter" is never sent and "hub" is sent once.
    director.goBase();
    EXPECT_EQ(game.state, Game::GAME_GARBAGE1);
    harness.frames(3);
    EXPECT_EQ(game.state, Game::GAME_RUNNING);
    EXPECT_EQ(director.state, Director::STATE_HUB);
    EXPECT_EQ(events.count("enter"), 0);
    EXPECT_EQ(events.count("hub"), 1);
}

TEST_F(GameFrameTest, aClearAskedForInsideAContinuationIsKept) {
    int runs = 0;
    // The continuation stores a successor and asks for another clear while it is itself being run.
    // Tidying up after the first run must not wipe either: the game has to be back in GARBAGE1
    // after three frames and run the successor three frames later.
    director.afterClearFunction = [&] {
        ++runs;
        director.afterClearFunction = [&] { ++runs; };
        director.clear();
    };
    director.clear();
    harness.frames(3);
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(game.state, Game::GAME_GARBAGE1);
    harness.frames(3);
    EXPECT_EQ(runs, 2);
    EXPECT_EQ(game.state, Game::GAME_RUNNING);
}

TEST_F(GameFrameTest, pauseAndResumeActOnlyWhereAllowed) {
    struct Case {
        const char* state;
        bool pauses;
    };
    for (Case c : {Case{"menu", false}, Case{"login", false}, Case{"wait", false}, Case{"base", true},
                   Case{"dungeon", true}}) {
        SCOPED_TRACE(c.state);
        director.state = c.state;
        // A marker that no real state uses, so the check after a pause proves that pause() wrote
        // the previous state itself.
        director.prevState = "x";
        game.pause();
        EXPECT_EQ(director.state, c.pauses ? "pause" : c.state);
        if (c.pauses) {
            EXPECT_EQ(director.prevState, c.state);
            game.resume();
            EXPECT_EQ(director.state, c.state);
        }
        // Here nothing is paused, so resume() must not bring back the stored previous state.
        game.resume();
        EXPECT_EQ(director.state, c.state);
    }
}

TEST_F(GameFrameTest, pauseShowsHudAtEightTenthsAndTheWorldNearOneTenth) {
    harness.frames(60);
    game.pause();
    harness.frames(40);
    LayerManager& layer = *game.layer;
    // The HUD is compared exactly, while the world and the pause screen are allowed a small
    // distance from their targets after 40 frames.
    EXPECT_DOUBLE_EQ(layer.ui->alpha, 0.8);
    EXPECT_DOUBLE_EQ(layer.heroui->alpha, 0.8);
    EXPECT_NEAR(layer.main->alpha, 0.1, 0.001);
    EXPECT_NEAR(layer.pause->alpha, 1, 0.001);
    EXPECT_TRUE(layer.pause->visible);
    game.resume();
    harness.frames(1);
    EXPECT_DOUBLE_EQ(layer.ui->alpha, 1);
}

TEST_F(GameFrameTest, startActsOnlyDuringTheLogin) {
    EventLog events;
    director.observer->addListener(&events);
    game.start();
    EXPECT_EQ(events.count("start"), 0);
    EXPECT_EQ(events.count("hub"), 0);
    // The state is forced back to login, since the fixture has already passed through it. The same
    // call that did nothing in the hub now sends "hub" and then "start", in that order.
    director.setState(Director::STATE_LOGIN);
    game.start();
    EXPECT_EQ(events.types, (std::vector<std::string>{"hub", "start"}));
    EXPECT_EQ(director.state, Director::STATE_HUB);
}

TEST_F(GameFrameTest, pauseExitRunsPendingCallsThenReturnsThroughTheClear) {
    director.enterDungeon(0);
    harness.frames(5);
    game.pause();
    std::vector<std::string> ran;
    director.delayClock->delayedCall(2, [&] {
        ran.push_back("first");
        // Scheduled while the pending calls are being run out. It is not part of that batch and is
        // lost in the clear, so the list still holds two entries 120 frames later.
        director.delayClock->delayedCall(1, [&] { ran.push_back("scheduled"); });
    });
    director.delayClock->delayedCall(9, [&] { ran.push_back("second"); });
    director.ui->titleAndPause->exitToHub();
    // Both calls run at once on exit, in order of their delays, although neither 2 nor 9 has
    // passed.
    EXPECT_EQ(ran, (std::vector<std::string>{"first", "second"}));
    EXPECT_EQ(game.state, Game::GAME_GARBAGE1);
    harness.frames(3);
    EXPECT_EQ(director.state, Director::STATE_HUB);
    harness.frames(120);
    EXPECT_EQ(ran.size(), 2u);
}

TEST_F(GameFrameTest, anEscapedErrorIsReportedEvenWhenOptedOutAndPlayGoesOn) {
    game.settings->optedOut = true;
    // Thrown from inside the world's update, so it leaves the frame half done. The next frame must
    // still tick exactly once.
    director.delayClock->delayedCall(0, [] { throw std::runtime_error("boom"); });
    harness.frames(1);
    int tick = director.tick;
    harness.frames(1);
    EXPECT_EQ(director.tick, tick + 1);
    EXPECT_NE(harness.logText().find("ERROR: boom"), std::string::npos);
    EXPECT_TRUE(harness.analyticsHas("event", "GAME_ERROR_ANDROID", "boom", "0.99"));
}

TEST(GameStartUp, aSeedMakesTheWholeRunReproducibleFromTheFirstDraw) {
    // The start-up already draws (title floor, shop stock); both runs must agree on them too.
    GameHarness a(true, 42);
    GameHarness b(true, 42);
    GameHarness other(true, 43);
    a.frames(30);
    b.frames(30);
    other.frames(30);
    std::vector<double> drawsA, drawsB, drawsOther;
    for (int i = 0; i < 8; ++i) {
        drawsA.push_back(a.game().random->random());
        drawsB.push_back(b.game().random->random());
        drawsOther.push_back(other.game().random->random());
    }
    EXPECT_EQ(drawsA, drawsB);
    EXPECT_NE(drawsA, drawsOther);
    // A new generator with the same seed gives the first value of the sequence. The game's first
    // value here must differ, because start-up has already drawn from it.
    Random fresh(42);
    EXPECT_NE(drawsA.front(), fresh.random()) << "the seed is taken before the start-up's draws";
}

// Debug builds write a DATA line for each problem in the small data set; with NDEBUG defined there
// must be none. The shipped data must give no such line in either build.
TEST(GameStartUp, debugBuildsLogEveryDataProblem) {
    // The small test data set lacks the shipped rows, so the check has something to say.
    GameHarness harness(true);
    std::string log = harness.logText();
#ifndef NDEBUG
    EXPECT_NE(log.find("DATA: "), std::string::npos) << log;
    EXPECT_NE(log.find("/json/heroes.json: 0 rows, expected at least 6"), std::string::npos) << log;
    EXPECT_NE(log.find("/json/GameData.json: Offers: missing"), std::string::npos) << log;
#else
    EXPECT_EQ(log.find("DATA: "), std::string::npos) << log;
#endif
    GameHarness shipped(false);
    EXPECT_EQ(shipped.logText().find("DATA: "), std::string::npos) << shipped.logText();
}

TEST_F(GameFrameTest, anErrorInsideTheClearFramesDoesNotHoldTheLoopInTheClear) {
    // The throw comes in the third frame, in the middle of the change of area. The state must
    // already be, or be put, back to running by the end of that frame, or each later frame would
    // be spent in the clear.
    director.afterClearFunction = [] { throw std::runtime_error("bad floor"); };
    director.clear();
    harness.frames(3);
    EXPECT_EQ(game.state, Game::GAME_RUNNING);
    EXPECT_NE(harness.logText().find("ERROR: bad floor"), std::string::npos);
    int tick = director.tick;
    harness.frames(1);
    EXPECT_EQ(director.tick, tick + 1);
}
