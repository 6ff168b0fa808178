/*
 * Checks the hideout layout, which scatters separate rooms of random size over the grid. The floor
 * number sets the bounds for the size and number of rooms, rerollConfig draws values from them,
 * and createLevel places the rooms. One test works the bounds out by formula, the others compare
 * with fixed numbers.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "support/FloorChecks.h"
#include "world/LevelHideoutGenerator.h"

namespace {

// On floors 1 and 5 the smallest room number lies below the largest, while from floor 10 on the
// two are inverted, so both cases are covered.
const int FLOORS[] = {1, 5, 10, 20, 30, 40};
constexpr int SEEDS = 50;

TEST(LevelHideoutGenerator, floorsFollowTheRoomRulesOverManySeeds) {
    for (int floor : FLOORS) {
        // The cast drops the fraction: floor 1 gives 10.4 and 19.2, so sides run from 10 to 19. By
        // floor 20 both formulas fall below 6 and the lower limit takes over.
        int sizeLow = static_cast<int>(std::max(6.0, 11 - 0.6 * floor));
        int sizeHigh = static_cast<int>(std::max(6.0, 20 - 0.8 * floor));
        int minRooms = static_cast<int>(2 + 0.6 * floor);
        int maxRooms = std::min(7, 2 + floor);
        for (int seed = 0; seed < SEEDS; ++seed) {
            SCOPED_TRACE("floor " + std::to_string(floor) + " seed " + std::to_string(seed));
            Random utils(static_cast<std::uint64_t>(seed));
            FloorPlan plan(utils, "goblin", floor);
            LevelHideoutGenerator generator(plan);
            ASSERT_TRUE(generator.createLevel());
            EXPECT_EQ(floorchecks::joined(floorchecks::layoutFaults(plan)), "");
            int rooms = static_cast<int>(plan.roomList.size());
            // Inverted bounds draw from maxRooms + 1 up to minRooms; after the early attempts
            // any fit of at least two rooms is taken.
            bool early = generator.attempts < LevelHideoutGenerator::ATTEMPTS_BEFORE_ANY_FIT;
            // On floor 20 the bounds are 14 and 7, so an early fit must bring at least 8 rooms and
            // no fit may bring more than 14.
            EXPECT_GE(rooms, early ? (minRooms <= maxRooms ? minRooms : maxRooms + 1) : 2);
            EXPECT_LE(rooms, std::max(minRooms, maxRooms));
            for (std::size_t i = 0; i < plan.roomList.size(); ++i) {
                const Room& room = *plan.roomList[i];
                EXPECT_GE(room.width, sizeLow);
                EXPECT_LE(room.width, sizeHigh);
                EXPECT_GE(room.height, sizeLow);
                EXPECT_LE(room.height, sizeHigh);
                EXPECT_GE(room.posX, 2);
                EXPECT_GE(room.posY, 2);
                // With the two lines above, this leaves two free columns on the left and three on
                // the right, and the same for rows.
                EXPECT_LE(room.posX + room.width, FloorPlan::SIZE - 3);
                EXPECT_LE(room.posY + room.height, FloorPlan::SIZE - 3);
                for (std::size_t j = i + 1; j < plan.roomList.size(); ++j)
                    EXPECT_FALSE(floorchecks::touches(room, *plan.roomList[j], 1))
                        << "rooms " << i << " and " << j;
            }
        }
    }
}

TEST(LevelHideoutGenerator, firstFloorHasTwoOrThreeLargeRooms) {
    for (int seed = 0; seed < 100; ++seed) {
        // The offset keeps these seeds apart from the ones used in the test above.
        Random utils(static_cast<std::uint64_t>(seed) + 1000);
        FloorPlan plan(utils, "underworld", 1);
        LevelHideoutGenerator generator(plan);
        generator.createLevel();
        ASSERT_GE(plan.roomList.size(), 2u);
        ASSERT_LE(plan.roomList.size(), 3u);
        for (const auto& room : plan.roomList) {
            EXPECT_GE(std::min(room->width, room->height), 10);
            EXPECT_LE(std::max(room->width, room->height), 19);
        }
    }
}

TEST(LevelHideoutGenerator, configurationFollowsTheFloor) {
    struct Case {
        int floor, minRooms, maxRooms, sizeLow, sizeHigh;
    };
    // Floor 9 gives 7.4 rooms, cut to 7, which meets the largest number of 7. Floor 10 is the
    // first inverted one, with 8 over 7, and leaves 8 as the sole result. Floor 17 has 12 over 7
    // and is expected to draw from 8 to 11.
    const Case cases[] = {
        {1, 2, 3, 10, 19}, {5, 5, 7, 8, 16}, {9, 7, 7, 6, 12}, {10, 8, 8, 6, 12}, {17, 8, 11, 6, 6}};
    for (const Case& c : cases) {
        SCOPED_TRACE("floor " + std::to_string(c.floor));
        Random utils(7);
        FloorPlan plan(utils, "goblin", c.floor);
        LevelHideoutGenerator generator(plan);
        for (int i = 0; i < 200; ++i) {
            generator.rerollConfig();
            EXPECT_GE(generator.roomsNum, c.minRooms);
            EXPECT_LE(generator.roomsNum, c.maxRooms);
            for (int bound : generator.roomsSize) {
                EXPECT_GE(bound, c.sizeLow);
                EXPECT_LE(bound, c.sizeHigh);
            }
        }
    }
}

}  // namespace
