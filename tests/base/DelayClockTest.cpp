/*
 * Drives a DelayClock by hand: calls are queued with a delay and run by advanceTime or runAll, and
 * each test records what ran and in which order.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/DelayClock.h"

TEST(DelayClock, runsCallsWhenTheirTimeHasPassedInTimeOrder) {
    DelayClock clock;
    std::vector<std::string> ran;
    clock.delayedCall(1.0, [&] { ran.push_back("b"); });
    clock.delayedCall(0.5, [&] { ran.push_back("a"); });
    clock.delayedCall(1.0, [&] { ran.push_back("c"); });
    clock.advanceTime(0.4);
    EXPECT_TRUE(ran.empty());
    // The clock now stands at 1.1, past both delays. The earlier time goes first, and the two
    // calls at 1.0 keep the order they were added in.
    clock.advanceTime(0.7);
    EXPECT_EQ(ran, (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_EQ(clock.pendingCount(), 0u);
}

TEST(DelayClock, aCallAddedWhileAdvancingWaitsForTheNextAdvance) {
    DelayClock clock;
    int inner = 0;
    // The inner delay of 0 is due at once, yet it must not run within the same advance.
    clock.delayedCall(0.1, [&] { clock.delayedCall(0, [&] { ++inner; }); });
    clock.advanceTime(0.2);
    EXPECT_EQ(inner, 0);
    clock.advanceTime(1.0 / 60);
    EXPECT_EQ(inner, 1);
}

TEST(DelayClock, purgeAndRemoveDropCallsUnrun) {
    DelayClock clock;
    int ran = 0;
    auto id = clock.delayedCall(1, [&] { ++ran; });
    clock.delayedCall(2, [&] { ++ran; });
    clock.remove(id);
    // An unknown id is ignored.
    clock.remove(12345);
    EXPECT_EQ(clock.pendingCount(), 1u);
    clock.purge();
    clock.advanceTime(10);
    EXPECT_EQ(ran, 0);
}

TEST(DelayClock, runAllWalksASnapshotOfThePendingCalls) {
    DelayClock clock;
    std::vector<std::string> ran;
    // Declared ahead of the calls because the one at 1 removes a call whose id is known only
    // later.
    DelayClock::CallId dropped = 0;
    clock.delayedCall(3, [&] { ran.push_back("late"); });
    clock.delayedCall(1, [&] {
        ran.push_back("first");
        clock.remove(dropped);
        clock.delayedCall(0.5, [&] { ran.push_back("added"); });
    });
    dropped = clock.delayedCall(2, [&] { ran.push_back("dropped"); });
    clock.runAll();
    EXPECT_EQ(ran, (std::vector<std::string>{"first", "late"}));
    // The call added during the walk waits for the clock.
    EXPECT_EQ(clock.pendingCount(), 1u);
    // Advancing by exactly the delay is enough.
    clock.advanceTime(0.5);
    EXPECT_EQ(ran.back(), "added");
}
