/*
 * Maintains the stack of drawing state, where each push derives a new top from the one below and
 * each pop returns to it.
 */
#include "platform/engine/Painter.h"

#include "platform/engine/DisplayObject.h"

namespace {

uint32_t multiplyColors(uint32_t a, uint32_t b) {
    if (a == 0xFFFFFF) return b;
    if (b == 0xFFFFFF) return a;
    // Channels multiply as fractions of 255, rounded down: 0x80 by 0x80 gives 0x40.
    uint32_t r = ((a >> 16) & 0xFF) * ((b >> 16) & 0xFF) / 255;
    uint32_t g = ((a >> 8) & 0xFF) * ((b >> 8) & 0xFF) / 255;
    uint32_t bl = (a & 0xFF) * (b & 0xFF) / 255;
    return (r << 16) | (g << 8) | bl;
}

}  // namespace

Painter::Painter() {
    states.emplace_back();
}

void Painter::pushState(const DisplayObject& obj) {
    State next = states.back();
    next.matrix = next.matrix * obj.localMatrix();
    next.alpha *= obj.alpha;
    next.color = multiplyColors(next.color, obj.color & 0xFFFFFF);
    // A filter replaces the inherited one; the two are not combined.
    if (obj.filter) next.filter = obj.filter.get();
    if (obj.blendMode != BlendMode::Auto) next.blendMode = obj.blendMode;
    states.push_back(next);
}

void Painter::popState() {
    // The bottom state stays, because state() needs an entry to return.
    if (states.size() > 1) states.pop_back();
}

void Painter::resetState(const Matrix& base) {
    states.clear();
    states.emplace_back();
    states.back().matrix = base;
}
