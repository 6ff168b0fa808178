/*
 * Pins down the grid and angle helpers with small worked values: pixels to cells, lines of cells,
 * distances and picture centring.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "base/Arithmetic.h"
#include "base/Geometry.h"

TEST(Geometry, pixelToCoordFloorsDownward) {
    EXPECT_EQ(Geometry::pixelToCoord(31, 32), (Geometry::Coord{0, 1}));
    // Cells are 32 pixels wide. Dividing -1 by 32 and cutting off the fraction would give cell 0,
    // so the result has to be rounded down to -1.
    EXPECT_EQ(Geometry::pixelToCoord(-1, 64), (Geometry::Coord{-1, 2}));
    EXPECT_EQ(Geometry::pixelToCoord(-33, 0), (Geometry::Coord{-2, 0}));
}

TEST(Geometry, lineWalksBothDirections) {
    using C = Geometry::Coord;
    struct Case {
        int x, y, x2, y2;
        std::vector<C> expected;
    };
    // A line never steps diagonally, so (0,0) to (1,1) goes through (0,1). The line from (3,2)
    // back to (0,0) visits the cells of the forward one in reverse.
    const std::vector<Case> cases{
        {0, 0, 0, 0, {{0, 0}}},
        {0, 0, 1, 1, {{0, 0}, {0, 1}, {1, 1}}},
        {0, 0, 3, 2, {{0, 0}, {1, 0}, {1, 1}, {2, 1}, {2, 2}, {3, 2}}},
        {0, 0, 4, 1, {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {3, 1}, {4, 1}}},
        {3, 2, 0, 0, {{3, 2}, {2, 2}, {2, 1}, {1, 1}, {1, 0}, {0, 0}}},
        {5, 5, 5, 2, {{5, 5}, {5, 4}, {5, 3}, {5, 2}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << "," << c.y << " -> " << c.x2 << "," << c.y2);
        EXPECT_EQ(Geometry::line(c.x, c.y, c.x2, c.y2), c.expected);
        // The same cells as two parallel lists; their sizes are checked before they are indexed
        // together.
        auto lists = Geometry::lineOptimized(c.x, c.y, c.x2, c.y2);
        ASSERT_EQ(lists.xs.size(), c.expected.size());
        ASSERT_EQ(lists.ys.size(), c.expected.size());
        for (std::size_t i = 0; i < c.expected.size(); ++i)
            EXPECT_EQ((C{lists.xs[i], lists.ys[i]}), c.expected[i]);
    }
}

TEST(Geometry, lineIsAlwaysFourConnectedAndComplete) {
    for (int x2 = -9; x2 <= 9; ++x2) {
        for (int y2 = -9; y2 <= 9; ++y2) {
            auto cells = Geometry::line(0, 0, x2, y2);
            // One cell for each step along either axis plus the start: a line to (3,-2) has 3 + 2
            // + 1 = 6 cells.
            ASSERT_EQ(cells.size(), static_cast<std::size_t>(std::abs(x2) + std::abs(y2) + 1));
            ASSERT_EQ(cells.back(), (Geometry::Coord{x2, y2}));
            for (std::size_t i = 1; i < cells.size(); ++i)
                ASSERT_EQ(std::abs(cells[i].x - cells[i - 1].x) + std::abs(cells[i].y - cells[i - 1].y), 1);
        }
    }
}

TEST(Geometry, geometryAndIsEven) {
    // The angle runs from the first point to the second, in radians, with positive y at a quarter
    // turn.
    EXPECT_DOUBLE_EQ(Geometry::getAngle(0, 0, 0, 1), M_PI / 2);
    EXPECT_DOUBLE_EQ(Geometry::distanceToPos(1, 1, 4, 5), 5);
    const std::vector<std::pair<double, bool>> cases{
        {3, true}, {4, false}, {0, false}, {2.5, true}, {-3, true}};
    for (const auto& [n, expected] : cases) {
        SCOPED_TRACE(n);
        EXPECT_EQ(Arithmetic::isEven(n), expected);
    }
}

TEST(Geometry, centerImageRoundsHalfSizes) {
    // centerImage accepts any type with these members, so no real picture is needed. Half of 15 is
    // 7.5 and rounds to 8; half of 32 is 16.
    struct FakePicture {
        float pivotX = 0, pivotY = 0;
        double width() const { return 15; }
        double height() const { return 32; }
    } picture;
    Geometry::centerImage(picture);
    EXPECT_EQ(picture.pivotX, 8);
    EXPECT_EQ(picture.pivotY, 16);
}
