#pragma once

#include <cstdint>

#include "platform/engine/Event.h"

// Key codes follow the usual web/desktop numbering (letters are their
// upper-case ASCII code, digits their ASCII code).
inline constexpr uint32_t KEY_BACK = 16777238;
inline constexpr uint32_t KEY_SHIFT = 16;
inline constexpr uint32_t KEY_CONTROL = 17;
inline constexpr uint32_t KEY_ENTER = 13;
inline constexpr uint32_t KEY_SPACE = 32;
inline constexpr uint32_t KEY_LEFT = 37;
inline constexpr uint32_t KEY_UP = 38;
inline constexpr uint32_t KEY_RIGHT = 39;
inline constexpr uint32_t KEY_DOWN = 40;

// A key press or release ("keyDown" / "keyUp"). Escape arrives as the back
// key; its default action (quitting) runs unless a handler prevents it.
class KeyboardEvent : public Event {
public:
    KeyboardEvent(std::string type, uint32_t keyCode, bool shiftKey = false, bool ctrlKey = false);

    uint32_t keyCode = 0;
    bool shiftKey = false;
    bool ctrlKey = false;
    bool repeat = false;

    void preventDefault() { defaultPrevented = true; }
    bool isDefaultPrevented() const { return defaultPrevented; }

private:
    bool defaultPrevented = false;
};
