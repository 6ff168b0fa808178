/*
 * Feeds small hand-made id lists to the map reader and checks where the cells land, how they are
 * classed and which ids are dropped.
 */
#include <gtest/gtest.h>

#include "world/FixedMap.h"

namespace {

TEST(FixedMap, idsFromTheWallIndexAreWallsExceptTheTwoFloors) {
    // one row of 30 ids, then the start of a second
    nlohmann::json ids = nlohmann::json::array();
    const int firstRow[] = {0, 1, 11, 33, 34, 49, 50, 51, 53, 54, 55, 58};
    for (int id : firstRow) ids.push_back(id);
    while (ids.size() < 30) ids.push_back(0);
    // The padding fills the row to 30, so this id has index 30 and opens row 1 at column 0. Zeros
    // make no cells: the 11 other ids of the first row and this one give the 12 below.
    ids.push_back(7);
    std::vector<FixedMap::Cell> cells = FixedMap::read(ids, 34, 58);
    ASSERT_EQ(cells.size(), 12u);
    struct Expect {
        int id;
        bool wall, listed;
    };
    const Expect expected[] = {{1, false, true},  {11, false, false}, {33, false, true}, {34, true, false},
                               {49, true, false}, {50, false, true},  {51, true, false}, {53, true, false},
                               {54, false, true}, {55, true, false},  {58, true, false}};
    for (std::size_t i = 0; i < 11; ++i) {
        SCOPED_TRACE("id " + std::to_string(expected[i].id));
        EXPECT_EQ(cells[i].id, expected[i].id);
        EXPECT_EQ(cells[i].x, static_cast<int>(i) + 1);
        EXPECT_EQ(cells[i].y, 0);
        EXPECT_EQ(cells[i].wall, expected[i].wall);
        EXPECT_EQ(cells[i].walkableListed, expected[i].listed);
    }
    EXPECT_EQ(cells.back().x, 0);
    EXPECT_EQ(cells.back().y, 1);
}

TEST(FixedMap, badIdsAndRowsPastTheFortiethAreSkipped) {
    // The string, the negative, the fraction and 99, which is above the tile count of 58, make no
    // cell but still use up a column, so 5 lands at x 4.
    nlohmann::json ids = nlohmann::json::array({"3", -2, 2.5, 99, 5});
    for (int i = 0; i < 30 * 40; ++i) ids.push_back(1);
    std::vector<FixedMap::Cell> cells = FixedMap::read(ids, 34, 58);
    ASSERT_FALSE(cells.empty());
    EXPECT_EQ(cells.front().id, 5);
    EXPECT_EQ(cells.front().x, 4);
    for (const auto& cell : cells) EXPECT_LT(cell.y, 40);
    EXPECT_TRUE(FixedMap::read(nlohmann::json::object(), 34, 58).empty());
}

}  // namespace
