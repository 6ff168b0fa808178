/*
 * Runs the demo scene for five headless frames with a scripted tap on the way, then checks that
 * the scene answered the tap and drew a picture.
 */
#include <gtest/gtest.h>

#include "platform/demo/DemoScene.h"
#include "platform/engine/Engine.h"
#include "platform/engine/HeadlessRunner.h"

TEST(DemoScene, runsWithOrWithoutBuiltAssetsAndFollowsATap) {
    RunOptions o;
    o.headless = true;
    Engine engine(o);
    DemoScene demo(engine);
    engine.setRoot(demo.root(), [&demo](double s) { demo.frame(s); });
    HeadlessRunner runner(engine);
    runner.setScript("3 tap 50 300\n");
    runner.runFrames(5);
    bool moved = false;
    // Any direct child exactly on the tapped point counts, whatever its index.
    for (int i = 0; i < demo.root()->numChildren(); ++i) {
        auto child = demo.root()->getChildAt(i);
        moved = moved || (child->x == 50 && child->y == 300);
    }
    EXPECT_TRUE(moved);
    EXPECT_FALSE(demo.source().empty());
    EXPECT_FALSE(runner.screenshot().isEmpty());
}
