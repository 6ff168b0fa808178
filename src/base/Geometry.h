#pragma once

#include <vector>

#include "base/Arithmetic.h"

// Map cells, grid lines, angles and distances.
class Geometry {
public:
    // A map cell (column, row).
    struct Coord {
        int x = 0;
        int y = 0;
        bool operator==(const Coord&) const = default;
    };

    // The cells of a grid line as two lists of equal length.
    struct LineLists {
        std::vector<int> xs;
        std::vector<int> ys;
    };

    static Coord pixelToCoord(double x, double y);
    // The 4-connected grid line between two cells, both ends included.
    static std::vector<Coord> line(double x, double y, double x2, double y2);
    static LineLists lineOptimized(double x, double y, double x2, double y2);
    static double getAngle(double x1, double y1, double x2, double y2);
    static double distanceToPos(double x1, double y1, double x2, double y2);
    // Puts the picture's pivot at its middle (rounded half width and height).
    template <typename Picture>
    static void centerImage(Picture& image) {
        image.pivotX = static_cast<decltype(image.pivotX)>(Arithmetic::roundHalfUp(image.width() / 2.0));
        image.pivotY = static_cast<decltype(image.pivotY)>(Arithmetic::roundHalfUp(image.height() / 2.0));
    }
};
