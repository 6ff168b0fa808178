/*
 * Bounds, hit test and drawing all use the rectangle from (0, 0) to the current quadWidth and
 * quadHeight, so a size change shows in all three at once.
 */
#include "platform/engine/Quad.h"

#include "platform/engine/Painter.h"

Quad::Quad(double width, double height, uint32_t color) : quadWidth(width), quadHeight(height) {
    this->color = color;
}

Rect Quad::getBounds(const DisplayObject* space) const {
    return boundsOf({0, 0, quadWidth, quadHeight}, space);
}

DisplayObject* Quad::hitTest(double localX, double localY) {
    if (!visible || !touchable) return nullptr;
    return Rect{0, 0, quadWidth, quadHeight}.contains(localX, localY) ? this : nullptr;
}

void Quad::render(Painter& painter) {
    painter.drawQuad(nullptr, {}, {0, 0, quadWidth, quadHeight}, false);
}
