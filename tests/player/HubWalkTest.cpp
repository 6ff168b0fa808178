#include <gtest/gtest.h>

#include <optional>
#include <utility>

#include "player/HubWalk.h"

namespace {

using Cell = std::pair<int, int>;

// A walk that asks for active heroes sends only them; a new walk sends every hero again,
// and its action runs on every arrival until the walk is cleared.
TEST(HubWalkTest, onlyActiveHeroesWalkWhenAskedAndTheActionRunsUntilCleared) {
    HubWalk walk;
    EXPECT_EQ(walk.target(true), std::nullopt);
    int arrivals = 0;
    walk.walkTo(14, 11, [&arrivals] { ++arrivals; });
    walk.targetRequireActive = true;
    EXPECT_EQ(walk.target(true), std::optional<Cell>(Cell{14, 11}));
    EXPECT_EQ(walk.target(false), std::nullopt);

    walk.walkTo(3, 4, [&arrivals] { ++arrivals; });
    EXPECT_EQ(walk.target(false), std::optional<Cell>(Cell{3, 4}));
    walk.reached();
    walk.reached();
    EXPECT_EQ(arrivals, 2);

    walk.clear();
    walk.reached();
    EXPECT_EQ(arrivals, 2);
    EXPECT_EQ(walk.target(true), std::nullopt);
}

// The action may clear the walk it belongs to (a door that enters a dungeon does).
TEST(HubWalkTest, anActionThatClearsItsOwnWalkRunsToItsEnd) {
    HubWalk walk;
    bool finished = false;
    walk.walkTo(1, 2, [&walk, &finished] {
        walk.clear();
        finished = true;
    });
    walk.reached();
    EXPECT_TRUE(finished);
    EXPECT_FALSE(walk.targetPos);
}

}  // namespace
