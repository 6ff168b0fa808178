#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <deque>
#include <fstream>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "world/FloorPlan.h"
#include "world/LevelCaveGenerator.h"
#include "world/LevelFortGenerator.h"
#include "world/LevelHideoutGenerator.h"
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

// The search as it was first written: waves over the map read cell by cell, the back-track
// from the goal preferring left, up, right, down. The kept layouts and spreads must choose
// the very same routes and lengths.
struct WaveOverTheMap {
    const Grid2D<int>& map;
    Grid2D<int> marks{40, 40, 0};

    bool inside(Cell c) const { return map.contains(c.x, c.y); }
    int mark(Cell c) const { return inside(c) ? marks.at(c.x, c.y) : -2; }

    // Marks every cell reached from the start (the start 1, the others wave + 1); returns the
    // wave that touches `goal`, or 0 (no goal: the whole spread).
    int spread(Cell start, const Cell* goal) {
        marks.fill(0);
        marks.at(start.x, start.y) = 1;
        if (goal) marks.at(goal->x, goal->y) = -1;
        const std::array<Cell, 4> steps{{{-1, 0}, {0, -1}, {1, 0}, {0, 1}}};
        std::vector<Cell> frontier{start}, next;
        for (int wave = 1; !frontier.empty(); ++wave) {
            next.clear();
            for (Cell c : frontier) {
                for (Cell s : steps)
                    if (goal && mark({c.x + s.x, c.y + s.y}) == -1) return wave;
                for (Cell s : steps) {
                    Cell n{c.x + s.x, c.y + s.y};
                    if (mark(n) != 0 || map.at(n.x, n.y) == 1) continue;
                    marks.at(n.x, n.y) = wave + 1;
                    next.push_back(n);
                }
            }
            frontier.swap(next);
        }
        return 0;
    }

    Path path(Cell start, Cell goal) {
        Path out;
        int wave = spread(start, &goal);
        const std::array<Cell, 4> steps{{{-1, 0}, {0, -1}, {1, 0}, {0, 1}}};
        Cell current = goal;
        for (int v = wave; v > 0; --v) {
            bool found = false;
            for (Cell s : steps) {
                Cell n{current.x + s.x, current.y + s.y};
                if (mark(n) != v) continue;
                current = n;
                out.push_back(n);
                found = true;
                break;
            }
            if (!found) break;
        }
        std::reverse(out.begin(), out.end());
        return out;
    }

    // The smallest reached neighbour mark after spread(start, nullptr).
    int length(Cell start, Cell goal) const {
        const std::array<Cell, 4> steps{{{-1, 0}, {0, -1}, {1, 0}, {0, 1}}};
        int best = 0;
        for (Cell s : steps) {
            int m = mark({goal.x + s.x, goal.y + s.y});
            if (goal == start ? m > 1 : m >= 1 && (best == 0 || m < best)) best = goal == start ? 1 : m;
        }
        return best;
    }
};

// A shipped floor of the layout (hideout, fort, cave) as the figures' obstacle map: walls,
// doors unless they pass, and the unlaid slots blocked.
Grid2D<int> shippedFloor(int layout, int floor, int seed, bool doorsPass) {
    Random utils(static_cast<std::uint64_t>(seed));
    FloorPlan plan(utils, layout == 0 ? "goblin" : layout == 1 ? "king" : "sandy", floor);
    std::unique_ptr<LevelGenerator> generator;
    if (layout == 0) generator = std::make_unique<LevelHideoutGenerator>(plan);
    if (layout == 1) generator = std::make_unique<LevelFortGenerator>(plan);
    if (layout == 2) {
        auto cave = std::make_unique<LevelCaveGenerator>(plan);
        std::ifstream file(std::string(QUILLMERE_DATA_DIR) + "/json/caves.json");
        cave->setMaps(nlohmann::json::parse(file));
        generator = std::move(cave);
    }
    EXPECT_TRUE(generator->createLevel());
    Grid2D<int> map(40, 40, 1);
    using Type = FloorPlan::Type;
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 40; ++x) {
            Type type = plan.typeAt(x, y);
            map.at(x, y) =
                type == Type::None || type == Type::Wall || (type == Type::Door && !doorsPass) ? 1 : 0;
        }
    return map;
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

// Routes and spread lengths on shipped floors of every layout, both obstacle sets, starts
// and goals on open and blocked cells: the same as the wave over the map gives.
TEST(PathfinderShippedFloors, routesAndLengthsAsTheWaveOverTheMap) {
    std::mt19937 rng(77);
    for (int layout = 0; layout < 3; ++layout)
        for (int floor : {1, 12, 33})
            for (bool doorsPass : {false, true}) {
                SCOPED_TRACE("layout " + std::to_string(layout) + " floor " + std::to_string(floor) +
                             (doorsPass ? " doors pass" : ""));
                Grid2D<int> map = shippedFloor(layout, floor, floor * 7 + layout, doorsPass);
                WaveOverTheMap reference{map};
                Pathfinder finder;
                finder.loadMap(map, 41, 41, Pathfinder::freshStamp());
                for (int round = 0; round < 30; ++round) {
                    Cell start{static_cast<int>(rng() % 40), static_cast<int>(rng() % 40)};
                    Cell goal{static_cast<int>(rng() % 40), static_cast<int>(rng() % 40)};
                    ASSERT_EQ(finder.getPath(start, goal), reference.path(start, goal)) << round;
                }
                for (int round = 0; round < 6; ++round) {
                    Cell start{static_cast<int>(rng() % 40), static_cast<int>(rng() % 40)};
                    finder.spreadFrom(start);
                    reference.spread(start, nullptr);
                    for (int y = 0; y < 40; ++y)
                        for (int x = 0; x < 40; ++x)
                            ASSERT_EQ(finder.lengthTo({x, y}), reference.length(start, {x, y}))
                                << x << "," << y;
                }
            }
}

// A spread runs once for each map layout and start; a kept one answers as a new one would,
// through reloads and other maps in between. A map without a stamp is compared cell by
// cell, so a change in place is spread anew.
TEST_F(PathfinderTest, spreadRunsOncePerLayoutAndStart) {
    Grid2D<int> walled = map;
    for (int y = 0; y < 39; ++y) walled.at(5, y) = 1;
    // Down the first column, along the bottom row and up to the cell beside the corner.
    const int AROUND_THE_WALL = 39 + 38 + 39 + 1;
    const std::uint64_t openStamp = Pathfinder::freshStamp();
    const std::uint64_t walledStamp = Pathfinder::freshStamp();
    struct Step {
        const char* name;
        bool walledMap;
        Cell start;
        std::uint64_t runs;
        int lengthToFarCorner;
    };
    const std::vector<Step> steps = {
        {"first spread", false, {0, 0}, 1, 39},
        {"the same start again", false, {0, 0}, 1, 39},
        {"another start", false, {2, 0}, 2, 37},
        {"the first start is kept", false, {0, 0}, 2, 39},
        {"another layout", true, {0, 0}, 3, AROUND_THE_WALL},
        {"back on the first layout", false, {0, 0}, 3, 39},
        {"the second layout kept too", true, {0, 0}, 3, AROUND_THE_WALL},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        finder.loadMap(step.walledMap ? walled : map, 41, 41, step.walledMap ? walledStamp : openStamp);
        finder.spreadFrom(step.start);
        EXPECT_EQ(finder.spreadsRun(), step.runs);
        EXPECT_EQ(finder.lengthTo({39, 0}), step.lengthToFarCorner);
    }
    Pathfinder unstamped;
    unstamped.loadMap(map, 41, 41);
    unstamped.spreadFrom({0, 0});
    unstamped.spreadFrom({0, 0});
    EXPECT_EQ(unstamped.spreadsRun(), 1u);
    map = walled;
    unstamped.spreadFrom({0, 0});
    EXPECT_EQ(unstamped.spreadsRun(), 2u);
    EXPECT_EQ(unstamped.lengthTo({39, 0}), AROUND_THE_WALL);
}
