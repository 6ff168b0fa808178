#pragma once

#include <algorithm>

// An axis-aligned rectangle; empty when width or height is not positive.
struct Rect {
    double x = 0;
    double y = 0;
    double width = 0;
    double height = 0;

    double right() const { return x + width; }
    double bottom() const { return y + height; }
    bool isEmpty() const { return width <= 0 || height <= 0; }
    bool contains(double px, double py) const {
        return px >= x && py >= y && px < x + width && py < y + height;
    }

    // The smallest rectangle holding both; an empty side is ignored.
    Rect united(const Rect& other) const {
        if (isEmpty()) return other;
        if (other.isEmpty()) return *this;
        double l = std::min(x, other.x), t = std::min(y, other.y);
        double r = std::max(right(), other.right()), b = std::max(bottom(), other.bottom());
        return {l, t, r - l, b - t};
    }
};
