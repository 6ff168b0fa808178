/*
 * Builds a key event from its type, key code and modifiers.
 */
#include "platform/engine/KeyboardEvent.h"

#include <utility>

KeyboardEvent::KeyboardEvent(std::string type, uint32_t keyCode, bool shiftKey, bool ctrlKey)
    : Event(std::move(type), false), keyCode(keyCode), shiftKey(shiftKey), ctrlKey(ctrlKey) {}
