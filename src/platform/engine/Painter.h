#pragma once

#include <cstdint>
#include <vector>

#include "platform/engine/BlendMode.h"
#include "platform/engine/Matrix.h"
#include "platform/engine/Rect.h"

class ColorMatrixFilter;
class DisplayObject;
class Texture;

// What display nodes draw through: a stack of inherited drawing state
// (transform to output pixels, alpha, tint, filter, blend mode) and one
// primitive, a transformed, tinted rectangle. The renderer implements it.
class Painter {
public:
    struct State {
        Matrix matrix;
        double alpha = 1;
        uint32_t color = 0xFFFFFF;
        const ColorMatrixFilter* filter = nullptr;
        BlendMode blendMode = BlendMode::Normal;
    };

    Painter();
    virtual ~Painter() = default;

    // Combines the object's transform, alpha, tint, filter and blend mode
    // into a new current state.
    void pushState(const DisplayObject& obj);
    void popState();
    const State& state() const { return states.back(); }
    void resetState(const Matrix& base);

    // Draws `src` of the texture (in texture-region pixels) into the local
    // rectangle `dst`; a null texture draws a solid rectangle.
    virtual void drawQuad(const Texture* texture, const Rect& src, const Rect& dst, bool smoothing) = 0;

private:
    std::vector<State> states;
};
