/*
 * Sizes the logical stage for a physical screen and maps touches back onto it. layoutFor computes
 * a layout without changing any stage, applyLayout stores it, and screenToStage and the renderer
 * then work from the same viewport.
 */
#include "platform/engine/Stage.h"

namespace {

bool isNotchedModel(const std::string& model) {
    return model == "iPhone10,3" || model == "iPhone10,6";
}

}  // namespace

Stage::Stage(int width, int height)
    : stageWidth(width), stageHeight(height), viewport{0, 0, double(width), double(height)} {
    name = "stage";
}

Stage::Layout Stage::layoutFor(int w, int h, const std::string& deviceModel) {
    Layout layout;
    int d = 1;
    // Both sides must reach a step, and the largest is tried first. 1125 x 2436 misses 1280 and
    // gets 3; on a notched model the stage is 375 x 786, from (2436 - 78) / 3.
    if (w >= 1280 && h >= 1920)
        d = 4;
    else if (w >= 960 && h >= 1440)
        d = 3;
    else if (w >= 640 && h >= 960)
        d = 2;
    layout.divisor = d;
    if (isNotchedModel(deviceModel)) {
        layout.viewport = {0, 44, double(w), double(h - 78)};
        layout.stageWidth = w / d;
        layout.stageHeight = (h - 78) / d;
    } else {
        layout.viewport = {0, 0, double(w), double(h)};
        layout.stageWidth = w / d;
        layout.stageHeight = h / d;
    }
    return layout;
}

void Stage::applyLayout(const Layout& layout) {
    stageWidth = layout.stageWidth;
    stageHeight = layout.stageHeight;
    viewport = layout.viewport;
    // Sent after the fields are set, so listeners see the new size.
    Event resized(EVENT_RESIZE);
    dispatchEvent(resized);
}

Point Stage::screenToStage(double screenX, double screenY) const {
    if (viewport.width <= 0 || viewport.height <= 0) return {screenX, screenY};
    return {(screenX - viewport.x) * stageWidth / viewport.width,
            (screenY - viewport.y) * stageHeight / viewport.height};
}

Rect Stage::getBounds(const DisplayObject* space) const {
    return boundsOf({0, 0, double(stageWidth), double(stageHeight)}, space);
}

DisplayObject* Stage::hitTest(double localX, double localY) {
    if (!visible || !touchable) return nullptr;
    if (!Rect{0, 0, double(stageWidth), double(stageHeight)}.contains(localX, localY)) return nullptr;
    // Children get the touch first; the stage is the fallback.
    if (DisplayObject* hit = Container::hitTest(localX, localY)) return hit;
    return this;
}
