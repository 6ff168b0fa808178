/*
 * Builds events, moving the type and data into place.
 */
#include "platform/engine/Event.h"

#include <utility>

Event::Event(std::string type, bool bubbles, std::any data)
    : type(std::move(type)), bubbles(bubbles), data(std::move(data)) {}
