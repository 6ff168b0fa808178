#pragma once

#include <any>
#include <string>
#include <vector>

// The argument list of a game event: numbers, texts or the objects an event is about.
using EventArgs = std::vector<std::any>;

// Anything that hears the game events of the Observer (the quest list and the missions).
class GameEventListener {
public:
    virtual ~GameEventListener() = default;
    // args is null when the event has no argument list.
    virtual void event(const std::string& type, const EventArgs* args) = 0;
};
