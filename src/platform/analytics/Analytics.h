#pragma once

#include <string>

// The analytics tracker: page views and events with category, action and label. The game
// decides what to send (and skips it while the player has opted out); the tracker records.
class Analytics {
public:
    virtual ~Analytics() = default;
    // Starts the tracker for the game's property id (a setting of the game).
    virtual void init(const std::string& property) = 0;
    virtual void pageView(const std::string& page) = 0;
    virtual void event(const std::string& category, const std::string& action, const std::string& label) = 0;
};
