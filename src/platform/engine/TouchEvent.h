#pragma once

#include "platform/engine/Event.h"
#include "platform/engine/Point.h"

inline constexpr const char* TOUCH_BEGAN = "began";
inline constexpr const char* TOUCH_MOVED = "moved";
inline constexpr const char* TOUCH_ENDED = "ended";
inline constexpr const char* TOUCH_HOVER = "hover";
// Sent to the previously hovered object when the pointer leaves it.
inline constexpr const char* TOUCH_OUT = "out";

// The single touch (finger or mouse) as seen by a display object. A touch
// that began on an object keeps that object as its target until it ends.
// Always of type "touch" and bubbling.
class TouchEvent : public Event {
public:
    TouchEvent(std::string phase, double globalX, double globalY);

    std::string phase;
    // Position in stage (logical) pixels.
    double globalX = 0;
    double globalY = 0;
    // The object under the touch now (differs from `target` for "out" and
    // for a drag that left the object where it began); may be null.
    DisplayObject* over = nullptr;
    bool shiftKey = false;
    bool ctrlKey = false;

    // The touch position in the space of `space` (stage space when null).
    Point getLocation(const DisplayObject* space) const;
    // True when the object under the touch is `obj` or inside it.
    bool interactsWith(const DisplayObject* obj) const;
};
