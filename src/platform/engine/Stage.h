#pragma once

#include <cstdint>
#include <string>

#include "platform/engine/Container.h"
#include "platform/engine/Rect.h"

class FontRegistry;

// The top of the display tree: the logical stage of stageWidth x
// stageHeight pixels, shown in the viewport rectangle of the physical
// screen. Owned by the Engine. Touches on no child hit the stage itself.
// Text fields on the stage find their fonts in its registry.
class Stage : public Container {
public:
    // The logical size and viewport for a physical screen.
    struct Layout {
        int stageWidth = 0;
        int stageHeight = 0;
        Rect viewport;
        int divisor = 1;
    };

    Stage(int width, int height);

    int stageWidth = 0;
    int stageHeight = 0;
    Rect viewport;
    uint32_t backgroundColor = 0x000000;
    // The engine's font registry, or null (cleared when the engine goes).
    FontRegistry* fonts = nullptr;

    // The sizing rule: a divisor of 4, 3, 2 or 1 chosen on the full
    // physical size; the two notched models keep 44 px free at the top and
    // 34 at the bottom. Logical sizes drop the fraction.
    static Layout layoutFor(int physicalWidth, int physicalHeight, const std::string& deviceModel);
    // Takes the layout and sends "resize" to the stage's listeners.
    void applyLayout(const Layout& layout);
    // Physical screen pixels to stage pixels.
    Point screenToStage(double screenX, double screenY) const;

    Rect getBounds(const DisplayObject* space) const override;
    DisplayObject* hitTest(double localX, double localY) override;
};
