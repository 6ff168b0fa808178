#pragma once

#include <cstdint>

#include "platform/engine/DisplayObject.h"

// A solid rectangle in `color`, from (0, 0) to (quadWidth, quadHeight).
class Quad : public DisplayObject {
public:
    Quad(double width, double height, uint32_t color = 0xFFFFFF);

    double quadWidth = 0;
    double quadHeight = 0;

    Rect getBounds(const DisplayObject* space) const override;
    DisplayObject* hitTest(double localX, double localY) override;
    void render(Painter& painter) override;
};
