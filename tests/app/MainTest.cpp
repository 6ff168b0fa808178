/*
 * Drives the game from outside with app events, keys, taps and counted frames, and checks how its
 * state and layers answer. The fixture builds a fresh harness for each test. Tests that need a
 * pause enter the hub first, because going to the background in the menu does not pause. The last
 * test hands handlers straight to the app's run() to see which errors it survives.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "app/Director.h"
#include "app/Game.h"
#include "app/Main.h"
#include "base/LayerManager.h"
#include "platform/engine/Container.h"
#include "platform/engine/Engine.h"
#include "player/Player.h"
#include "support/GameHarness.h"

namespace {

class MainTest : public ::testing::Test {
protected:
    // Must stay the first member: members are initialised in declaration order, and both
    // references below come from it.
    GameHarness harness;
    Game& game = harness.game();
    Director& director = harness.director();
};

}  // namespace

TEST_F(MainTest, goingToTheBackgroundPausesOnlyInTheHubAndDungeons) {
    harness.engine->sendAppEvent(APP_DEACTIVATE);
    EXPECT_EQ(director.state, Director::STATE_MENU);
    harness.engine->sendAppEvent(APP_ACTIVATE);
    harness.enterHub();
    harness.engine->sendAppEvent(APP_DEACTIVATE);
    EXPECT_EQ(director.state, Director::STATE_PAUSE);
    EXPECT_EQ(director.player->lastSaveTime, 1'700'000'000'000);
    // The engine runs no frame while the app is away.
    int tick = director.tick;
    harness.frames(5);
    EXPECT_EQ(director.tick, tick);
    harness.engine->sendAppEvent(APP_ACTIVATE);
    harness.frames(1);
    // Coming back does not resume by itself: frames run again, but the pause stays.
    EXPECT_EQ(director.state, Director::STATE_PAUSE);
    EXPECT_EQ(director.tick, tick + 1);
}

TEST_F(MainTest, enteringTheHubHidesTheTitleAtOnceAndFadesTheWorldIn) {
    harness.frames(20);
    EXPECT_DOUBLE_EQ(game.layer->main->alpha, 0);
    harness.enterHub();
    EXPECT_FALSE(game.layer->title->visible);
    harness.frames(30);
    EXPECT_NEAR(game.layer->main->alpha, 1, 0.01);
}

TEST_F(MainTest, aTouchResumesThePauseOnlyOnceItHasFadedIn) {
    harness.enterHub();
    game.pause();
    harness.frames(1);
    harness.tap(5, 5);
    EXPECT_EQ(director.state, Director::STATE_PAUSE);
    // The tap after one frame was ignored. A second frame brings the alpha past 0.3, and the same
    // tap now resumes.
    harness.frames(1);
    EXPECT_GT(game.layer->pause->alpha, 0.3);
    harness.tap(5, 5);
    EXPECT_EQ(director.state, Director::STATE_HUB);
}

TEST_F(MainTest, backKeyPausesAndResumesADungeonRun) {
    harness.enterHub();
    director.enterDungeon(0, false, false);
    harness.engine->sendKey(16777238, true);
    harness.engine->sendKey(16777238, false);
    EXPECT_EQ(director.state, Director::STATE_PAUSE);
    // The state changes on key down, so the check needs no release after this press.
    harness.engine->sendKey(16777238, true);
    EXPECT_EQ(director.state, Director::STATE_DUNGEON);
}

TEST_F(MainTest, anErrorEscapingAHandlerOutsideTheFramesIsReportedAndTheLoopGoesOn) {
    int runs = 0;
    // The first call throws, the error is logged and the handler is called again. The second
    // call's 0 becomes the result, hence two runs.
    int result = harness.app->run([&runs]() -> int {
        if (++runs == 1) throw std::runtime_error("touch went wrong");
        return 0;
    });
    EXPECT_EQ(result, 0);
    EXPECT_EQ(runs, 2);
    EXPECT_NE(harness.logText().find("ERROR: touch went wrong"), std::string::npos);
    harness.engine->quit();
    // After quit() the same kind of error ends run() with 1 instead of another round.
    EXPECT_EQ(harness.app->run([]() -> int { throw std::runtime_error("save on exit"); }), 1);
    // An Engine::Error is not turned into a result code; it passes through run() to the caller.
    EXPECT_THROW(harness.app->run([]() -> int { throw Engine::Error("no display"); }), Engine::Error);
}
