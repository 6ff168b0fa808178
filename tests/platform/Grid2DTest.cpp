/*
 * Pins how the grid treats coordinates outside its edges and the order in which forEach visits its
 * cells.
 */
#include <gtest/gtest.h>

#include "platform/Grid2D.h"

TEST(Grid2D, readsOutsideYieldNothingAndWritesOutsideAreIgnored) {
    Grid2D<int> grid(3, 2, 7);
    EXPECT_EQ(grid.get(2, 1), 7);
    for (auto [c, r] : {std::pair{-1, 0}, {0, -1}, {3, 0}, {0, 2}}) {
        SCOPED_TRACE(testing::Message() << c << "," << r);
        EXPECT_FALSE(grid.get(c, r).has_value());
        grid.set(c, r, 1);
    }
    int sum = 0;
    grid.forEach([&](int, int, int v) { sum += v; });
    // All six cells still hold 7; one outside write landing in a cell would give 36.
    EXPECT_EQ(sum, 42);
}

TEST(Grid2D, iteratesRowByRow) {
    Grid2D<int> grid(2, 2);
    grid.set(1, 0, 1);
    grid.set(0, 1, 2);
    grid.set(1, 1, 3);
    std::vector<int> seen;
    grid.forEach([&](int, int, int v) { seen.push_back(v); });
    EXPECT_EQ(seen, (std::vector<int>{0, 1, 2, 3}));
}
