/*
 * Combines, applies and inverts affine transforms, with points treated as columns, so the
 * right-hand factor acts first.
 */
#include "platform/engine/Matrix.h"

#include <algorithm>

Matrix Matrix::operator*(const Matrix& first) const {
    Matrix m;
    m.a = a * first.a + c * first.b;
    m.b = b * first.a + d * first.b;
    m.c = a * first.c + c * first.d;
    m.d = b * first.c + d * first.d;
    m.tx = a * first.tx + c * first.ty + tx;
    m.ty = b * first.tx + d * first.ty + ty;
    return m;
}

Point Matrix::apply(double px, double py) const {
    return {a * px + c * py + tx, b * px + d * py + ty};
}

Matrix Matrix::inverted() const {
    double det = a * d - b * c;
    // A transform that flattens the plane, such as a scale of 0, has no inverse; the result sends
    // every point to (0, 0).
    if (det == 0) return Matrix{0, 0, 0, 0, 0, 0};
    Matrix m;
    m.a = d / det;
    m.b = -b / det;
    m.c = -c / det;
    m.d = a / det;
    // Uses the already inverted m.a to m.d: scale 2 with tx 10 gives -(0.5 * 10) = -5.
    m.tx = -(m.a * tx + m.c * ty);
    m.ty = -(m.b * tx + m.d * ty);
    return m;
}

Rect Matrix::transformRect(const Rect& r) const {
    // Rotation can make any corner the outermost, so all four are needed.
    Point p[4] = {apply(r.x, r.y), apply(r.right(), r.y), apply(r.x, r.bottom()),
                  apply(r.right(), r.bottom())};
    double l = p[0].x, t = p[0].y, rr = p[0].x, bb = p[0].y;
    for (const Point& q : p) {
        l = std::min(l, q.x);
        t = std::min(t, q.y);
        rr = std::max(rr, q.x);
        bb = std::max(bb, q.y);
    }
    return {l, t, rr - l, bb - t};
}
