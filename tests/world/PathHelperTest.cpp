/*
 * Checks how a monster's path helper turns a search into steps to walk, and when it keeps the path
 * it has. Each test starts with one monster at (2, 2) on an open 6 by 6 floor. The try calls
 * return a route without storing it, while setPathToPos stores one in path and returns true when
 * that call found a new route.
 */
#include <gtest/gtest.h>

#include "actors/AI.h"
#include "actors/Enemy.h"
#include "support/WorldFixture.h"
#include "world/PathHelper.h"
#include "world/TileEntityManager.h"

class PathHelperTest : public WorldFixture {
protected:
    void SetUp() override {
        layFloor(0, 0, 6, 6);
        tiles().getPathMap({"wall", "door"});
        walker = monster(2, 2);
    }
    PathHelper& helper() { return *walker->ai->pathHelper; }
    std::shared_ptr<Enemy> walker;
};

TEST_F(PathHelperTest, walkFormRunsFromTheFirstStepToTheGoal) {
    using Path = PathHelper::Path;
    EXPECT_EQ(helper().tryPathTo(3, 2), (Path{{3, 2}})) << "a neighbour is one step";
    EXPECT_EQ(helper().tryPathTo(2, 2), (Path{{2, 2}})) << "its own cell: stay and act";
    EXPECT_EQ(helper().tryPathTo(4, 4), (Path{{2, 3}, {2, 4}, {3, 4}, {4, 4}}));
    EXPECT_TRUE(helper().tryPathTo(30, 30).empty()) << "nothing laid there";
    EXPECT_TRUE(helper().tryTarget(nullptr).empty());
    EXPECT_TRUE(helper().path.empty()) << "trials leave the cached path alone";
}

TEST_F(PathHelperTest, searchesAgainOnlyForANewTarget) {
    EXPECT_TRUE(helper().setPathToPos(2, 2));
    EXPECT_EQ(helper().path, (PathHelper::Path{{2, 2}}));
    EXPECT_TRUE(helper().setPathToPos(5, 2));
    // Dropping (3, 2) plays a step already taken. A new search from the unmoved walker would bring
    // that cell back, so the two cells left prove that the same target reuses the stored path.
    helper().path.erase(helper().path.begin());
    EXPECT_FALSE(helper().setPathToPos(5, 2));
    EXPECT_EQ(helper().path, (PathHelper::Path{{4, 2}, {5, 2}})) << "the remaining steps stay";
    EXPECT_FALSE(helper().setPathToPos(30, 30));
    EXPECT_TRUE(helper().path.empty());
    helper().clear();
    EXPECT_FALSE(helper().setPathToPos(0, 0)) << "(0, 0) is the cleared target";
    EXPECT_TRUE(helper().path.empty());
}
