/*
 * Checks the steps that the level generators share, on small plans laid by hand: joining two
 * rooms, closing diagonal gaps, placing stairs and testing whether the rooms connect. It also
 * checks the tiles that Room and Cave lay for themselves. LevelFortGenerator stands in as a
 * concrete generator. The tests push rooms into plan.roomList themselves, and the shared steps
 * work by position in that list, so the order of the pushes matters.
 */
#include <gtest/gtest.h>

#include "base/Geometry.h"
#include "support/FloorChecks.h"
#include "world/Cave.h"
#include "world/LevelFortGenerator.h"

namespace {

using Tile = FloorPlan::Tile;
using Type = FloorPlan::Type;

// Exposes the shared join of two rooms.
class JoinProbe : public LevelFortGenerator {
public:
    using LevelFortGenerator::LevelFortGenerator;
    using LevelGenerator::joinRooms;
};

// Two square rooms of one size, given by their top left corners, then the door expected for each
// and the cell it stands in. The size includes the walls.
struct JoinCase {
    const char* name;
    int x1, y1, x2, y2, size;
    Tile door1, door2;
    Geometry::Coord cell1, cell2;
};

TEST(LevelGenerator, joinPutsDoorsOnTheFacingWalls) {
    // Side by side, the first room spans columns 2 to 10 and its centre row is 6, so its door is
    // at (10, 6). The second starts at column 14 with centre row 7, hence (14, 7). Swapping the
    // rooms swaps the doors with them.
    const JoinCase cases[] = {
        // centres 5 columns and 5 rows apart: top and bottom walls, plain doors
        {"diagonal tie", 2, 2, 7, 7, 5, Tile::Door, Tile::Door, {4, 6}, {9, 7}},
        {"side by side", 2, 2, 14, 3, 9, Tile::DoorRotatedRight, Tile::DoorRotatedLeft, {10, 6}, {14, 7}},
        {"right to left", 14, 3, 2, 2, 9, Tile::DoorRotatedLeft, Tile::DoorRotatedRight, {14, 7}, {10, 6}},
    };
    for (const JoinCase& c : cases) {
        SCOPED_TRACE(c.name);
        Random utils(5);
        FloorPlan plan(utils, "sandy", 1);
        JoinProbe generator(plan);
        plan.roomList.push_back(Room::create(plan, c.x1, c.y1, c.size, c.size));
        plan.roomList.push_back(Room::create(plan, c.x2, c.y2, c.size, c.size));
        generator.joinRooms(0, 1);
        EXPECT_EQ(plan.tileAt(c.cell1.x, c.cell1.y), c.door1);
        EXPECT_EQ(plan.tileAt(c.cell2.x, c.cell2.y), c.door2);
        // A door cell carries the index of its room in roomList.
        EXPECT_EQ(plan.cellAt(c.cell1.x, c.cell1.y)->room, 0);
        EXPECT_EQ(plan.cellAt(c.cell2.x, c.cell2.y)->room, 1);
        EXPECT_EQ(plan.roomList[0]->doors.size(), 1u);
        EXPECT_FALSE(generator.pathList.empty());
        // The corridor's list begins with the door cell of the first room, not with the cell after
        // it.
        EXPECT_EQ(generator.pathList.front(), c.cell1);
    }
}

TEST(LevelGenerator, fillGapsClosesDiagonalGapsInOnePass) {
    Random utils(1);
    FloorPlan plan(utils);
    LevelFortGenerator generator(plan);
    plan.addTile(Tile::Wall, 5, 4);  // above the gap at (5, 5)
    plan.addTile(Tile::Wall, 6, 5);  // right of it
    plan.addTile(Tile::Wall, 9, 9);  // a lone wall: nothing around it qualifies
    // The walls at (5, 4) and (6, 5) touch only at a corner. Both empty cells beside that corner
    // are filled, which closes the diagonal.
    generator.fillGaps();
    EXPECT_EQ(plan.typeAt(5, 5), Type::Wall);
    EXPECT_EQ(plan.typeAt(6, 4), Type::Wall);  // below it (6, 5), left (5, 4)
    EXPECT_FALSE(plan.hasTile(4, 5));          // would only qualify through the new wall
    EXPECT_FALSE(plan.hasTile(9, 10));
}

TEST(LevelGenerator, stairsOpenTheCellsAroundTheDownStairs) {
    Random utils(2);
    FloorPlan plan(utils);
    LevelFortGenerator generator(plan);
    plan.roomList.push_back(Room::create(plan, 2, 2, 8, 8));
    plan.roomList.push_back(Room::create(plan, 20, 20, 3, 3));  // its centre's neighbours are walls
    generator.createStairs();
    EXPECT_EQ(plan.tileAt(6, 6), Tile::StairsUp);
    EXPECT_EQ(plan.tileAt(21, 21), Tile::StairsDown);
    // The 3 by 3 room has a single inner cell, and the stairs take it. Its four neighbours are
    // wall until createStairs turns them into floor and marks them as alternative.
    for (Geometry::Coord c : {Geometry::Coord{20, 21}, {22, 21}, {21, 20}, {21, 22}}) {
        EXPECT_EQ(plan.typeAt(c.x, c.y), Type::Floor);
        EXPECT_TRUE(plan.cellAt(c.x, c.y)->alternative);
    }
}

TEST(LevelGenerator, aRoomLeftOutOfTheChainFailsTheLayout) {
    Random utils(3);
    FloorPlan plan(utils, "sandy", 1);
    JoinProbe generator(plan);
    plan.roomList.push_back(Room::create(plan, 2, 2, 8, 8));
    plan.roomList.push_back(Room::create(plan, 25, 2, 8, 8));
    plan.roomList.push_back(Room::create(plan, 2, 25, 8, 8));
    generator.joinRooms(0, 2);  // the middle room gets no corridor
    generator.pathWalls();
    generator.fillGaps();
    generator.createStairs();
    // The stairs went into the first and the last room of the list, which are joined, so this
    // check passes although room 1 is cut off. layoutConnected takes the rooms into account as
    // well and is the stricter of the two.
    EXPECT_TRUE(generator.stairsConnected());
    EXPECT_FALSE(generator.layoutConnected());
    generator.joinRooms(0, 1);
    EXPECT_TRUE(generator.layoutConnected());
}

TEST(Room, cutCornersAndInnerLinesFollowTheDungeon) {
    int linedRooms = 0;
    for (int seed = 0; seed < 200; ++seed) {
        Random utils(static_cast<std::uint64_t>(seed));
        FloorPlan plan(utils, "sandy");
        auto room = Room::create(plan, 2, 2, 7, 7);
        int innerWalls = 0;
        // A 7 by 7 room at (2, 2) has its own walls on columns and rows 2 and 8, so a wall found
        // between 3 and 7 is an inner line.
        for (int x = 3; x <= 7; ++x)
            for (int y = 3; y <= 7; ++y) innerWalls += plan.typeAt(x, y) == Type::Wall;
        linedRooms += innerWalls > 0;
        auto narrow = Room::create(plan, 12, 2, 6, 12);
        for (int x = 13; x <= 16; ++x)
            for (int y = 3; y <= 12; ++y)
                EXPECT_EQ(plan.typeAt(x, y), Type::Floor) << "6-wide room got a wall";
        for (const char* dungeon : {"underworld", "dead"}) {
            FloorPlan cutPlan(utils, dungeon);
            auto cut = Room::create(cutPlan, 2, 2, 12, 12);
            EXPECT_TRUE(cut->cut);
            EXPECT_EQ(cutPlan.typeAt(3, 3), Type::Wall);   // corner c is at least 1
            EXPECT_EQ(cutPlan.typeAt(7, 3), Type::Floor);  // the middle of a side is never cut or lined
            EXPECT_EQ(cutPlan.typeAt(7, 7), Type::Floor);
        }
    }
    // Inner lines come by chance, so the test asks for a lower bound over the 200 seeds rather
    // than an exact number.
    EXPECT_GT(linedRooms, 20);
}

TEST(Room, smallRoomsKeepTheirCorners) {
    Random utils(4);
    FloorPlan plan(utils, "dead");
    auto room = Room::create(plan, 2, 2, 8, 8);  // m = 1: c is 1
    EXPECT_EQ(plan.typeAt(3, 3), Type::Wall);
    // A second plan is needed because both rooms start at (2, 2), and the tiles of the first would
    // still lie there.
    FloorPlan tinier(utils, "dead");
    auto five = Room::create(tinier, 2, 2, 5, 5);  // m = -0.5: c is drawn as 0, nothing is cut
    for (int x = 3; x <= 5; ++x)
        for (int y = 3; y <= 5; ++y) EXPECT_EQ(tinier.typeAt(x, y), Type::Floor);
}

TEST(Cave, spanAndCentreComeFromTheArea) {
    Random utils(1);
    FloorPlan plan(utils);
    std::vector<Geometry::Coord> area;
    for (int x = 10; x <= 19; ++x)
        for (int y = 5; y <= 8; ++y) area.push_back({x, y});
    auto cave = Cave::create(plan, area);
    EXPECT_EQ(cave->posX, 10);
    EXPECT_EQ(cave->posY, 5);
    // Width and height are differences between the outermost cells, not counts: columns 10 to 19
    // give 9 and rows 5 to 8 give 3. The centre adds half of that, rounded down, so 10 + 4 is 14
    // and 5 + 1 is 6.
    EXPECT_EQ(cave->width, 9);
    EXPECT_EQ(cave->height, 3);
    EXPECT_EQ(cave->centerX, 14);
    EXPECT_EQ(cave->centerY, 6);
    EXPECT_EQ(plan.typeAt(19, 8), Type::Floor);
    EXPECT_FALSE(plan.hasTile(9, 5));
}

}  // namespace
