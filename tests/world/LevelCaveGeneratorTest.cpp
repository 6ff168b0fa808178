/*
 * Checks the cave generator against the shipped map table and against small maps drawn by hand.
 * mapRecord turns rectangles into a 40 by 40 record, setMaps loads such records, and build, tryMap
 * or createLevel turns a loaded one into floor tiles and caves in plan.roomList. The generator
 * writes into the plan it was given, so the tests read the plan after the call. The random source
 * has a fixed seed in each test, so a failing case can be run again unchanged.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "support/FloorChecks.h"
#include "world/Cave.h"
#include "world/LevelCaveGenerator.h"

namespace {

using Type = FloorPlan::Type;

// Parsing throws when the file cannot be opened, so a wrong data directory fails the calling test
// instead of handing it an empty table.
nlohmann::json storedCaves() {
    std::ifstream file(std::string(QUILLMERE_DATA_DIR) + "/json/caves.json");
    return nlohmann::json::parse(file);
}

// A stored map record with the open cells of the given rectangles.
struct Box {
    // Column and row of the top left cell, then the size in cells. The far edges are exclusive: x
    // 5 with w 6 covers columns 5 to 10.
    int x, y, w, h;
};
nlohmann::json mapRecord(std::initializer_list<Box> boxes) {
    nlohmann::json record = nlohmann::json::object();
    // The record is keyed by the row number as text, "0" to "39", and a row holds 40 numbers, 1
    // for open and 0 for rock. Overlapping boxes still give 1.
    for (int row = 0; row < 40; ++row) {
        nlohmann::json line = nlohmann::json::array();
        for (int column = 0; column < 40; ++column) {
            int open = 0;
            for (const Box& b : boxes)
                open |= column >= b.x && column < b.x + b.w && row >= b.y && row < b.y + b.h;
            line.push_back(open);
        }
        record[std::to_string(row)] = line;
    }
    return record;
}

int caveCount(std::initializer_list<Box> boxes) {
    Random utils(1);
    FloorPlan plan(utils);
    LevelCaveGenerator generator(plan);
    generator.setMaps(nlohmann::json::array({mapRecord(boxes)}));
    return generator.build(0);
}

TEST(LevelCaveGenerator, storedMapsBuildEveryFloorByTheRules) {
    nlohmann::json table = storedCaves();
    ASSERT_GE(table.size(), 30u);
    for (int floor : {1, 5, 10, 20, 30, 40}) {
        for (int seed = 0; seed < 50; ++seed) {
            SCOPED_TRACE("floor " + std::to_string(floor) + " seed " + std::to_string(seed));
            Random utils(static_cast<std::uint64_t>(seed));
            FloorPlan plan(utils, seed % 2 ? "hell" : "sandy", floor);
            LevelCaveGenerator generator(plan);
            // setMaps returns how many records it dropped, so zero means that the whole shipped
            // table is well formed.
            ASSERT_EQ(generator.setMaps(table), 0);
            ASSERT_TRUE(generator.createLevel());
            EXPECT_EQ(floorchecks::joined(floorchecks::layoutFaults(plan)), "");
            int caves = static_cast<int>(plan.roomList.size());
            EXPECT_GE(caves, floor == 1 ? 2 : 3);
            if (floor == 1) {
                EXPECT_LE(caves, 3);
            }
            plan.getPathMap({Type::Wall}, false);
            std::size_t steps = plan.getPath(plan.upStairs, plan.downStairs).size();
            EXPECT_LE(steps, floor == 1 ? 50u : 65u);
        }
    }
}

TEST(LevelCaveGenerator, everyStoredMapBuildsTheFirstOrLaterFloors) {
    nlohmann::json table = storedCaves();
    int first = 0, later = 0;
    for (std::size_t i = 0; i < table.size(); ++i) {
        Random utils(i);
        FloorPlan plan(utils, "sandy", 1);
        LevelCaveGenerator generator(plan);
        generator.setMaps(table);
        bool forFirst = generator.tryMap(i);
        // tryMap reads the floor from the plan, so raising it here puts the same map through the
        // rules for later floors. A map may pass both times, which is why the two counts can add
        // up to more than the table holds.
        plan.floor = 2;
        bool forLater = generator.tryMap(i);
        EXPECT_TRUE(forFirst || forLater) << "map " << i;
        first += forFirst;
        later += forLater;
    }
    EXPECT_GE(first, 10);
    EXPECT_GE(later, 20);
}

TEST(LevelCaveGenerator, regionSizesAndTheScanWindowDecideTheCaves) {
    struct Case {
        const char* name;
        std::initializer_list<Box> boxes;
        int caves;
    };
    // Regions of 14 to 390 cells count as caves: 7 by 2 is 14 and 26 by 15 is 390, while 13 by 1
    // and 17 by 23 (391) fall just outside. The 6 by 6 region at column 32 has a fitting size and
    // is missed for its place alone, whereas the one that starts at column 28 and runs on to 37 is
    // found.
    const Case cases[] = {
        {"14 cells", {{10, 10, 7, 2}}, 1},
        {"13 cells", {{10, 10, 13, 1}}, 0},
        {"390 cells", {{4, 4, 26, 15}}, 1},
        {"391 cells", {{4, 4, 17, 23}}, 0},
        {"only right of the window", {{32, 10, 6, 6}}, 0},
        {"reaching out of the window", {{28, 10, 10, 4}}, 1},
        {"two apart", {{5, 5, 5, 5}, {20, 20, 5, 5}}, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(caveCount(c.boxes), c.caves);
    }
}

TEST(LevelCaveGenerator, edgeColumnsAndRowsNeverBecomeFloor) {
    Random utils(1);
    FloorPlan plan(utils);
    LevelCaveGenerator generator(plan);
    generator.setMaps(nlohmann::json::array({mapRecord({{0, 0, 12, 12}})}));
    ASSERT_EQ(generator.build(0), 1);
    EXPECT_FALSE(plan.hasTile(1, 5));
    EXPECT_FALSE(plan.hasTile(5, 0));
    EXPECT_EQ(plan.typeAt(2, 2), Type::Floor);
    // The box starts at column 0, so a posX of 2 shows that the cave's own area is clipped too,
    // not just the tiles laid.
    EXPECT_EQ(plan.roomList.front()->posX, 2);
}

TEST(LevelCaveGenerator, malformedRecordsAreDroppedAtLoad) {
    nlohmann::json good = mapRecord({{5, 5, 5, 5}});
    nlohmann::json shortRow = good;
    shortRow["7"].erase(0);
    nlohmann::json missingRow = good;
    missingRow.erase("39");
    nlohmann::json textCell = good;
    textCell["3"][3] = "x";
    Random utils(1);
    FloorPlan plan(utils);
    LevelCaveGenerator generator(plan);
    // Four are dropped: a row of 39 cells, a record without row 39, a cell holding text, and a
    // plain number in place of a record.
    EXPECT_EQ(generator.setMaps(nlohmann::json::array({good, shortRow, missingRow, textCell, 5})), 4);
    EXPECT_EQ(generator.mapCount(), 1u);
}

TEST(LevelCaveGenerator, failsWhenNoStoredMapSuitsTheFloor) {
    Random utils(1);
    FloorPlan plan(utils, "sandy", 3);
    LevelCaveGenerator generator(plan);
    // two caves only: never enough for a floor above 1
    generator.setMaps(
        nlohmann::json::array({mapRecord({{5, 5, 6, 6}, {20, 5, 6, 6}}), mapRecord({{5, 5, 9, 9}})}));
    EXPECT_FALSE(generator.createLevel());
    EXPECT_EQ(generator.attempts, 2);
    EXPECT_TRUE(plan.roomList.empty());
}

TEST(LevelCaveGenerator, joinSetsDoorsByTheStepDirection) {
    Random utils(1);
    FloorPlan plan(utils, "sandy", 1);
    LevelCaveGenerator generator(plan);
    generator.setMaps(nlohmann::json::array({mapRecord({{5, 10, 6, 6}, {20, 10, 6, 6}})}));
    ASSERT_TRUE(generator.tryMap(0));
    auto& left = static_cast<Cave&>(*plan.roomList[0]);
    auto& right = static_cast<Cave&>(*plan.roomList[1]);
    EXPECT_EQ(plan.tileAt(left.exit->x, left.exit->y), FloorPlan::Tile::DoorRotatedRight);
    EXPECT_EQ(plan.tileAt(right.entrance->x, right.entrance->y), FloorPlan::Tile::DoorRotatedLeft);
    // The caves cover columns 5 to 10 and 20 to 25, so the doors stand in the rock right beside
    // them, at 11 and 19.
    EXPECT_EQ(left.exit->x, 11);
    EXPECT_EQ(right.entrance->x, 19);
}

TEST(LevelCaveGenerator, aSingleWallBetweenCavesFailsTheJoin) {
    Random utils(1);
    FloorPlan plan(utils, "sandy", 1);
    LevelCaveGenerator generator(plan);
    // two caves one rock column apart: exit and entrance are that one wall
    generator.setMaps(nlohmann::json::array({mapRecord({{5, 10, 6, 6}, {12, 10, 6, 6}})}));
    EXPECT_FALSE(generator.tryMap(0));
}

}  // namespace
