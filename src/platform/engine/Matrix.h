#pragma once

#include "platform/engine/Point.h"
#include "platform/engine/Rect.h"

// A 2D affine transform: x' = a*x + c*y + tx, y' = b*x + d*y + ty.
struct Matrix {
    double a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    // The transform that applies `first`, then this one.
    Matrix operator*(const Matrix& first) const;
    Point apply(double x, double y) const;
    Matrix inverted() const;
    // Bounds of the rectangle after the transform.
    Rect transformRect(const Rect& r) const;
};
