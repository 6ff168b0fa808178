/*
 * Checks the fort layout, which cuts a square into rectangles with a binary tree and puts rooms in
 * its leaves. createLevel grows the tree and fills the plan, after which the tests read
 * plan.roomList, the tree and totalRooms. The floor number decides both the side of the square,
 * through rootSize, and the number of rooms.
 */
#include <gtest/gtest.h>

#include "support/FloorChecks.h"
#include "world/BSPContainer.h"
#include "world/BSPTree.h"
#include "world/LevelFortGenerator.h"

namespace {

// The table is indexed by floor, and slot 0 is filler because the tests start at floor 1. Floor 5
// gives 5 rooms, floor 6 gives 6, and deeper floors stay at 7.
int expectedRooms(int floor) {
    const int byFloor[] = {0, 2, 2, 4, 4, 5, 6};
    return floor <= 6 ? byFloor[floor] : 7;
}

TEST(LevelFortGenerator, floorsFollowThePartitionRulesOverManySeeds) {
    const int floors[] = {1, 2, 3, 5, 6, 10, 20, 30, 40};
    for (int floor : floors) {
        int side = LevelFortGenerator::rootSize(floor);
        for (int seed = 0; seed < 50; ++seed) {
            SCOPED_TRACE("floor " + std::to_string(floor) + " seed " + std::to_string(seed));
            Random utils(static_cast<std::uint64_t>(seed));
            FloorPlan plan(utils, seed % 2 ? "king" : "dead", floor);
            LevelFortGenerator generator(plan);
            ASSERT_TRUE(generator.createLevel());
            EXPECT_EQ(floorchecks::joined(floorchecks::layoutFaults(plan)), "");
            EXPECT_EQ(static_cast<int>(plan.roomList.size()), expectedRooms(floor));
            for (std::size_t i = 0; i < plan.roomList.size(); ++i) {
                const Room& room = *plan.roomList[i];
                EXPECT_GE(room.posX, 1);
                EXPECT_GE(room.posY, 1);
                // posX + width is the first column after the room, so it may equal the side of the
                // square but not pass it.
                EXPECT_LE(room.posX + room.width, side);
                EXPECT_LE(room.posY + room.height, side);
                for (std::size_t j = i + 1; j < plan.roomList.size(); ++j)
                    EXPECT_FALSE(floorchecks::touches(room, *plan.roomList[j], 1))
                        << "rooms " << i << " and " << j;
            }
        }
    }
}

TEST(LevelFortGenerator, deepFloorsStayInsideTheGrid) {
    for (int floor : {29, 30, 35, 60, 200}) {
        // The side has stopped growing by floor 29, so even floor 200 cannot push a room past the
        // plan.
        EXPECT_EQ(LevelFortGenerator::rootSize(floor), 40) << floor;
        Random utils(static_cast<std::uint64_t>(floor));
        FloorPlan plan(utils, "heaven", floor);
        LevelFortGenerator generator(plan);
        generator.createLevel();
        for (const auto& room : plan.roomList) {
            EXPECT_LE(room->posX + room->width, FloorPlan::SIZE);
            EXPECT_LE(room->posY + room->height, FloorPlan::SIZE);
        }
    }
}

TEST(LevelFortGenerator, firstFloorCutsTheSquareInHalves) {
    for (int seed = 0; seed < 20; ++seed) {
        Random utils(static_cast<std::uint64_t>(seed));
        FloorPlan plan(utils, "king", 1);
        LevelFortGenerator generator(plan);
        generator.createLevel();
        std::vector<BSPContainer> leafs = generator.tree->getLeafs();
        ASSERT_EQ(leafs.size(), 2u);
        // Floor 1 starts from a square of side 26. The cut may run either way, so both 13 by 26
        // and 26 by 13 are accepted.
        EXPECT_TRUE((leafs[0].w == 13 && leafs[0].h == 26) || (leafs[0].w == 26 && leafs[0].h == 13));
        EXPECT_EQ(leafs[0].w, leafs[1].w);
        EXPECT_EQ(leafs[0].h, leafs[1].h);
    }
}

TEST(LevelFortGenerator, budgetIsSpentDepthFirstLeftFirst) {
    Random utils(3);
    FloorPlan plan(utils, "king", 5);
    LevelFortGenerator generator(plan);
    generator.createLevel();
    // Five rooms need four splits. They go to the root, its left child and both children of that
    // child, which leaves the right half whole: four small leaves and one large one.
    const BSPTree& root = *generator.tree;
    ASSERT_TRUE(root.lChild && root.rChild);
    EXPECT_TRUE(root.lChild->lChild && root.lChild->rChild);
    EXPECT_TRUE(root.lChild->lChild->lChild && root.lChild->rChild->lChild);
    EXPECT_FALSE(root.rChild->lChild);
    EXPECT_EQ(generator.totalRooms, 4);
}

TEST(LevelFortGenerator, aTooThinRectangleStaysALeaf) {
    Random utils(1);
    FloorPlan plan(utils, "king", 10);
    LevelFortGenerator generator(plan);
    // The target is set by hand because createLevel is not run here. With room left in the budget,
    // the refusal can come only from the 1 by 1 size, and a refused split must not be counted in
    // totalRooms.
    generator.targetRooms = 5;
    BSPContainer strip(generator, 0, 0, 1, 1);
    EXPECT_FALSE(strip.random_split());
    EXPECT_EQ(generator.totalRooms, 0);
}

}  // namespace
