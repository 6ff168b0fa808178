/*
 * Checks the harness's script player from two sides: the result code and failure text it hands
 * back, and how a run fares when a game callback throws. Each test builds a fresh harness, feeds
 * it frame-numbered steps, then reads the director, log or analytics that the script acted on.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>

#include "app/Director.h"
#include "app/Game.h"
#include "base/Settings.h"
#include "platform/engine/Container.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Quad.h"
#include "support/GameHarness.h"

// A whole run played by a script, as `--headless --script` plays it.
TEST(HeadlessScript, theTitleLeadsToTheHubAndAFailedExpectationNamesItsLine) {
    GameHarness harness(false);
    harness.returningPlayer();
    EXPECT_EQ(harness.playScript("10 expect-state menu\n"
                                 "60 tap 160 322\n"
                                 "61 wait-state base 600\n"
                                 "62 expect-log \"SET STATE: base\"\n"),
              0)
        << harness.scriptFailure;
    EXPECT_EQ(harness.director().state, Director::STATE_HUB);
    EXPECT_EQ(harness.playScript("1 expect-state dungeon\n"), 3);
    EXPECT_NE(harness.scriptFailure.find("script.txt:1: expected the state \"dungeon\", found \"base\""),
              std::string::npos)
        << harness.scriptFailure;
}

TEST(HeadlessScript, anErrorInATouchHandlerIsReportedAndTheRunGoesOn) {
    GameHarness harness(false);
    auto trap = std::make_shared<Quad>(40, 40);
    trap->name = "trap";
    int touches = 0;
    trap->addEventListener("touch", [&touches](Event&) {
        // Counted before the throw, so a touch is still recorded although its handler never
        // finishes.
        ++touches;
        throw std::runtime_error("the trap went off");
    });
    harness.game().root->addChild(trap);
    uint64_t start = harness.engine->frameCount();
    EXPECT_EQ(harness.playScript("5 tap 20 20\n30 tap 20 20\n40 expect-state menu\n"), 0)
        << harness.scriptFailure;
    // The last step is due on frame 40 and frames count from 0, which makes 41.
    EXPECT_EQ(harness.engine->frameCount() - start, 41u);
    EXPECT_EQ(touches, 4);  // each tap is a touch-down and a release, all of them heard
    EXPECT_NE(harness.logText().find("ERROR: the trap went off"), std::string::npos);
    const Settings& settings = *harness.game().settings;
    EXPECT_TRUE(
        harness.analyticsHas("event", settings.errorCategory(), "the trap went off", settings.version));
}
