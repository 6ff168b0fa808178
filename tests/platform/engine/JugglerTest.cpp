/*
 * Drives Juggler and FramePacer with made-up time steps, so no test waits for a real clock.
 * Delayed calls and tweens move on when advanceTime is called, their callbacks run inside that
 * call, and finished entries leave the juggler. FramePacer turns the time between screen refreshes
 * into a number of fixed frames to run.
 */
#include <gtest/gtest.h>

#include "platform/engine/FramePacer.h"
#include "platform/engine/Juggler.h"
#include "platform/engine/Quad.h"

TEST(Juggler, delayedCallRunsOnceWhenItsTimeHasPassed) {
    Juggler juggler;
    int calls = 0;
    Juggler::Id id = juggler.delayCall(0.5, [&] { ++calls; });
    juggler.advanceTime(0.3);
    EXPECT_EQ(calls, 0);
    EXPECT_TRUE(juggler.contains(id));
    // 0.3 + 0.3 passes 0.5, so the call fires here and its entry is gone; the next advance adds
    // nothing.
    juggler.advanceTime(0.3);
    juggler.advanceTime(1);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(juggler.contains(id));
    juggler.delayCall(0.1, [&] { ++calls; });
    juggler.purge();
    juggler.advanceTime(1);
    EXPECT_EQ(calls, 1);
}

TEST(Juggler, tweenEasesFromStartToGoalAndCompletes) {
    Juggler juggler;
    auto q = std::make_shared<Quad>(1, 1);
    q->x = 10;
    q->y = 7;
    bool done = false;
    juggler.tween(q, 1.0, {.x = 20.0, .alpha = 0.0}, Juggler::Transition::Linear, [&] { done = true; });
    // A quarter of the way: x is 10 + 10 * 0.25 = 12.5, and alpha falls from 1 to 0.75.
    juggler.advanceTime(0.25);
    EXPECT_DOUBLE_EQ(q->x, 12.5);
    EXPECT_DOUBLE_EQ(q->alpha, 0.75);
    EXPECT_DOUBLE_EQ(q->y, 7);  // not tweened
    juggler.advanceTime(2);
    EXPECT_DOUBLE_EQ(q->x, 20);
    EXPECT_TRUE(done);
    EXPECT_EQ(juggler.size(), 0);
    for (auto t : {Juggler::Transition::EaseIn, Juggler::Transition::EaseOut, Juggler::Transition::EaseInOut,
                   Juggler::Transition::EaseInBack, Juggler::Transition::EaseOutBack,
                   Juggler::Transition::EaseOutElastic, Juggler::Transition::EaseOutBounce}) {
        SCOPED_TRACE(int(t));
        EXPECT_NEAR(Juggler::ease(t, 0), 0, 1e-9);
        EXPECT_NEAR(Juggler::ease(t, 1), 1, 1e-9);
    }
    EXPECT_GT(Juggler::ease(Juggler::Transition::EaseOutBack, 0.7), 1);  // overshoots
}

TEST(Juggler, callbacksMayAddAndRemoveEntriesAndDroppedTargetsEndQuietly) {
    Juggler juggler;
    std::vector<int> order;
    Juggler::Id second = 0;
    juggler.delayCall(0.1, [&] {
        order.push_back(1);
        // The second call is due in the same advance but is removed before its turn, so 2 is
        // missing from the order.
        juggler.remove(second);
        juggler.delayCall(0.1, [&] { order.push_back(3); });
    });
    second = juggler.delayCall(0.1, [&] { order.push_back(2); });
    auto q = std::make_shared<Quad>(1, 1);
    bool completed = false;
    juggler.tween(q, 1, {.x = 5.0}, Juggler::Transition::Linear, [&] { completed = true; });
    // The tween does not keep its target alive; it ends without calling its completion callback.
    q.reset();
    juggler.advanceTime(0.1);
    juggler.advanceTime(0.1);
    EXPECT_EQ(order, (std::vector<int>{1, 3}));
    juggler.advanceTime(2);
    EXPECT_FALSE(completed);
    EXPECT_EQ(juggler.size(), 0);
}

TEST(FramePacer, runsSixtyFramesASecondWhateverTheRefreshRate) {
    for (double hz : {30.0, 60.0, 144.0, 240.0}) {
        SCOPED_TRACE(hz);
        FramePacer pacer;
        int frames = 0;
        // Ten seconds of refreshes: on average 30 Hz gives two frames to a call and 240 Hz one
        // frame to four calls. Both come to 600, give or take one for rounding.
        for (int i = 0; i < int(hz) * 10; ++i) frames += pacer.advance(1.0 / hz);
        EXPECT_NEAR(frames, 600, 1);
    }
    FramePacer stalled;
    // 0.25 * 60 = 15 frames, not the 300 that five seconds would hold.
    EXPECT_EQ(stalled.advance(5.0), 15);  // a long stall catches up a quarter second only
}
