/*
 * Stateless helpers that turn pixels into 32-pixel map cells, walk grid lines and measure between
 * points, with fractions cut toward zero before any grid work.
 */
#include "base/Geometry.h"

#include <cmath>
#include <cstdlib>

// The floor keeps negative pixels out of cell 0: x = -1 gives cell -1, while -0.5 is first cut to
// 0 and gives cell 0.
Geometry::Coord Geometry::pixelToCoord(double x, double y) {
    return {static_cast<int>(std::floor(std::trunc(x) / 32)),
            static_cast<int>(std::floor(std::trunc(y) / 32))};
}

std::vector<Geometry::Coord> Geometry::line(double fromX, double fromY, double toX, double toY) {
    int x = static_cast<int>(std::trunc(fromX));
    int y = static_cast<int>(std::trunc(fromY));
    int x2 = static_cast<int>(std::trunc(toX));
    int y2 = static_cast<int>(std::trunc(toY));
    int dx = std::abs(x2 - x);
    int dy = std::abs(y2 - y);
    int sx = x < x2 ? 1 : -1;
    int sy = y < y2 ? 1 : -1;
    long long e = dx - dy;
    std::vector<Coord> cells;
    cells.reserve(static_cast<std::size_t>(dx) + static_cast<std::size_t>(dy) + 1);
    cells.push_back({x, y});
    while (x != x2 || y != y2) {
        // Each pass moves along one axis only, so the walk takes dx + dy steps. From (0,0) to
        // (2,1), e runs 1, 0, 2, 1 and the cells are (0,0), (1,0), (1,1), (2,1).
        if (4 * e > dx - dy) {
            x += sx;
            e -= dy;
        } else {
            y += sy;
            e += dx;
        }
        cells.push_back({x, y});
    }
    return cells;
}

Geometry::LineLists Geometry::lineOptimized(double x, double y, double x2, double y2) {
    LineLists lists;
    for (const Coord& cell : line(x, y, x2, y2)) {
        lists.xs.push_back(cell.x);
        lists.ys.push_back(cell.y);
    }
    return lists;
}

double Geometry::getAngle(double x1, double y1, double x2, double y2) {
    return std::atan2(y2 - y1, x2 - x1);
}

double Geometry::distanceToPos(double x1, double y1, double x2, double y2) {
    return std::hypot(x2 - x1, y2 - y1);
}
