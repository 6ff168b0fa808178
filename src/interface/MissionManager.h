#pragma once

#include <string>
#include <vector>

#include "frame/GameEventListener.h"

class Director;

// The missions with gold rewards and their panel. The second listener of the event bus (it
// adds itself when built); outside the title screen every open mission hears each event.
// Owned by Director.
class MissionManager : public GameEventListener {
public:
    Director* director;
    // The events the missions heard, in order (what the missions count on).
    std::vector<std::string> heard;
    bool opened = false;

    explicit MissionManager(Director* director);
    void event(const std::string& type, const EventArgs* args) override;
    void update() {}
    void resize() {}
    void close() { opened = false; }
    // Rebuilds the open missions from the ascension level and the cleared bosses.
    void load() {}
};
