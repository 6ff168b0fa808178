#include <gtest/gtest.h>

#include <deque>
#include <random>
#include <string>
#include <vector>

#include "world/Pathfinder.h"

namespace {

using Cell = Pathfinder::Cell;
using Path = Pathfinder::Path;

// A 40 x 40 obstacle map. `draw` lays a small map from the top-left corner ('#' blocked,
// '.' open, a digit that value) and blocks every cell outside it.
struct PathfinderTest : ::testing::Test {
    Grid2D<int> map{40, 40, 0};
    Pathfinder finder;

    void draw(const std::vector<std::string>& rows) {
        map.fill(1);
        for (int y = 0; y < static_cast<int>(rows.size()); ++y)
            for (int x = 0; x < static_cast<int>(rows[y].size()); ++x) {
                char c = rows[y][x];
                map.at(x, y) = c == '#' ? 1 : c >= '0' && c <= '9' ? c - '0' : 0;
            }
        finder.loadMap(map, 41, 41);
    }
};

// Independent reference: orthogonal steps from start to goal, the goal's own value ignored.
int referenceSteps(const Grid2D<int>& map, Cell start, Cell goal) {
    Grid2D<int> dist(40, 40, -1);
    std::deque<Cell> open{start};
    dist.at(start.x, start.y) = 0;
    while (!open.empty()) {
        Cell c = open.front();
        open.pop_front();
        const Cell steps[] = {{-1, 0}, {0, -1}, {1, 0}, {0, 1}};
        for (Cell s : steps) {
            Cell n{c.x + s.x, c.y + s.y};
            if (!map.contains(n.x, n.y) || dist.at(n.x, n.y) >= 0) continue;
            if (n == goal) return dist.at(c.x, c.y) + 1;
            if (map.at(n.x, n.y) == 1) continue;
            dist.at(n.x, n.y) = dist.at(c.x, c.y) + 1;
            open.push_back(n);
        }
    }
    return 0;
}

}  // namespace

TEST_F(PathfinderTest, pathFormsOnSmallMaps) {
    struct Case {
        const char* name;
        std::vector<std::string> rows;
        Cell start, goal;
        Path expected;
    };
    const std::vector<Case> cases = {
        {"side by side gives the start alone", {"..."}, {0, 0}, {1, 0}, {{0, 0}}},
        {"straight run ends beside the goal", {"....."}, {0, 0}, {4, 0}, {{0, 0}, {1, 0}, {2, 0}, {3, 0}}},
        {"goal inside a wall is reached from its open side",
         {"..#", "###"},
         {0, 0},
         {2, 0},
         {{0, 0}, {1, 0}}},
        {"enclosed goal is unreachable", {"....", ".###", ".#.#", ".###"}, {0, 0}, {2, 2}, {}},
        {"start equal to goal takes its left neighbour", {"...", "...", "..."}, {1, 1}, {1, 1}, {{0, 1}}},
        {"start equal to goal with only the cell below open",
         {"###", "#.#", "#.#", "###"},
         {1, 1},
         {1, 1},
         {{1, 2}}},
        {"start equal to goal enclosed gives nothing", {"###", "#.#", "###"}, {1, 1}, {1, 1}, {}},
        {"left neighbour of the goal wins over the one above",
         {"...", "...", "..."},
         {0, 0},
         {2, 2},
         {{0, 0}, {0, 1}, {0, 2}, {1, 2}}},
        {"values other than 1 are open", {".2.", "#3#"}, {0, 0}, {2, 0}, {{0, 0}, {1, 0}}},
        {"the start's own value does not matter", {"#.."}, {0, 0}, {2, 0}, {{0, 0}, {1, 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        draw(c.rows);
        EXPECT_EQ(finder.getPath(c.start, c.goal), c.expected);
    }
}

TEST_F(PathfinderTest, openNeighbourThroughAnyMapValueOtherThanOne) {
    map.fill(7);
    finder.loadMap(map, 41, 41);
    EXPECT_EQ(finder.getPath({0, 0}, {0, 3}).size(), 3u);
}

TEST_F(PathfinderTest, refusesWithoutMapOrOutsideTheGrid) {
    EXPECT_TRUE(finder.getPath({0, 0}, {1, 0}).empty());
    finder.loadMap(map, 41, 41);
    EXPECT_TRUE(finder.getPath({0, 0}, {40, 0}).empty());
    EXPECT_TRUE(finder.getPath({-1, 0}, {3, 0}).empty());
    EXPECT_TRUE(finder.getPath({39, 39}, {39, 40}).empty());
    EXPECT_EQ(finder.getPath({39, 39}, {39, 37}), (Path{{39, 39}, {39, 38}}));
}

TEST_F(PathfinderTest, cornerToCornerOnAFullFloor) {
    finder.loadMap(map, 41, 41);
    Path path = finder.getPath({0, 0}, {39, 39});
    ASSERT_EQ(path.size(), 78u);
    EXPECT_EQ(path.front(), (Cell{0, 0}));
    // Back-tracking prefers the left neighbour: the route runs down the left edge first.
    EXPECT_EQ(path[39], (Cell{0, 39}));
    EXPECT_EQ(path.back(), (Cell{38, 39}));
}

TEST_F(PathfinderTest, reloadSeesTheNewMapAndSearchesRepeat) {
    finder.loadMap(map, 41, 41);
    EXPECT_EQ(finder.getPath({0, 0}, {0, 2}).size(), 2u);
    for (int y = 0; y < 40; ++y) map.at(1, y) = 1;
    map.at(0, 1) = 1;
    // The map is read in place: a change shows at the next search even without a reload.
    EXPECT_TRUE(finder.getPath({0, 0}, {0, 2}).empty());
    finder.loadMap(map, 41, 41);
    EXPECT_TRUE(finder.getPath({0, 0}, {0, 2}).empty());
    EXPECT_EQ(finder.getPath({0, 2}, {0, 5}).size(), 3u);
}

TEST_F(PathfinderTest, shortestOrthogonalRoutesOnRandomFloors) {
    std::mt19937 rng(1234);
    for (int round = 0; round < 40; ++round) {
        for (int y = 0; y < 40; ++y)
            for (int x = 0; x < 40; ++x) map.at(x, y) = rng() % 100 < 30 ? 1 : 0;
        finder.loadMap(map, 41, 41);
        Cell start{static_cast<int>(rng() % 40), static_cast<int>(rng() % 40)};
        Cell goal{static_cast<int>(rng() % 40), static_cast<int>(rng() % 40)};
        if (start == goal) continue;
        SCOPED_TRACE(round);
        Path path = finder.getPath(start, goal);
        ASSERT_EQ(static_cast<int>(path.size()), referenceSteps(map, start, goal));
        if (path.empty()) continue;
        EXPECT_EQ(path.front(), start);
        for (std::size_t i = 1; i < path.size(); ++i) {
            EXPECT_EQ(std::abs(path[i].x - path[i - 1].x) + std::abs(path[i].y - path[i - 1].y), 1);
            EXPECT_NE(map.at(path[i].x, path[i].y), 1);
        }
        EXPECT_EQ(std::abs(path.back().x - goal.x) + std::abs(path.back().y - goal.y), 1);
    }
}

// One spread from the start answers every goal as a search of its own would, blocked goals,
// the start itself and unreachable goals included, and searches in between leave it intact.
TEST_F(PathfinderTest, spreadLengthsMatchSearchesOfTheirOwn) {
    std::mt19937 rng(4321);
    for (int round = 0; round < 12; ++round) {
        SCOPED_TRACE(round);
        for (int y = 0; y < 40; ++y)
            for (int x = 0; x < 40; ++x) map.at(x, y) = rng() % 100 < 30 ? 1 : 0;
        if (round == 0) map.fill(1);
        finder.loadMap(map, 41, 41);
        Cell start{static_cast<int>(rng() % 40), static_cast<int>(rng() % 40)};
        finder.spreadFrom(start);
        for (int y = 0; y < 40; ++y)
            for (int x = 0; x < 40; ++x) {
                int own = static_cast<int>(finder.getPath(start, {x, y}).size());
                ASSERT_EQ(finder.lengthTo({x, y}), own) << x << "," << y;
            }
        EXPECT_EQ(finder.lengthTo({40, 3}), 0);
    }
}

TEST_F(PathfinderTest, spreadWithoutMapOrAfterReloadAnswersNothing) {
    EXPECT_EQ(finder.lengthTo({1, 1}), 0);
    draw({"...", "...", "..."});
    finder.spreadFrom({0, 0});
    EXPECT_EQ(finder.lengthTo({2, 2}), 4);
    EXPECT_EQ(finder.lengthTo({0, 0}), 1);
    finder.loadMap(map, 41, 41);
    EXPECT_EQ(finder.lengthTo({2, 2}), 0);
}
