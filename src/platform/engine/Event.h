#pragma once

#include <any>
#include <string>

class DisplayObject;

inline constexpr const char* EVENT_TOUCH = "touch";
inline constexpr const char* EVENT_KEY_DOWN = "keyDown";
inline constexpr const char* EVENT_KEY_UP = "keyUp";
inline constexpr const char* EVENT_MOUSE_WHEEL = "mouseWheel";
inline constexpr const char* EVENT_RESIZE = "resize";
inline constexpr const char* EVENT_ADDED_TO_STAGE = "addedToStage";
inline constexpr const char* EVENT_REMOVED_FROM_STAGE = "removedFromStage";

// An event sent to a display object. A bubbling event travels from its
// target up through the parents; a listener may stop it there. The sender
// owns the event; `target` and `currentTarget` are set during dispatch.
class Event {
public:
    explicit Event(std::string type, bool bubbles = false, std::any data = {});
    virtual ~Event() = default;

    std::string type;
    bool bubbles = false;
    std::any data;
    DisplayObject* target = nullptr;
    DisplayObject* currentTarget = nullptr;

    // Listeners on later objects of the bubbling path are not called.
    void stopPropagation() { propagationStopped = true; }
    // Also skips the remaining listeners of the current object.
    void stopImmediatePropagation() { propagationStopped = immediateStopped = true; }
    bool isPropagationStopped() const { return propagationStopped; }
    bool isImmediatePropagationStopped() const { return immediateStopped; }

private:
    bool propagationStopped = false;
    bool immediateStopped = false;
};
