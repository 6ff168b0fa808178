#pragma once

#include <functional>
#include <optional>
#include <utility>

// The hub as the player's side serves it: the party's walk to a tapped door and the action
// run on arrival, and the panels the hub figures open. Player implements it (through its
// world view); tests use a stand-in. Reached through WorldContext.
class WorldHubPanels {
public:
    // The hub figures whose tap opens a panel of the player's side.
    enum class HubPanel { Shop, Beastmaster, WeeklyEvent, Arena };

    virtual ~WorldHubPanels() = default;

    // Forgets the party's walk target and its arrival action.
    virtual void clearTarget() = 0;
    // The party walks to the hub cell and runs `arrive` there.
    virtual void walkInHub(int column, int row, std::function<void()> arrive) = 0;
    // The hub cell a tapped door sends this hero to, if any (an inactive hero is sent only
    // when the door does not ask for active heroes).
    virtual std::optional<std::pair<int, int>> hubTarget(bool heroActive) const = 0;
    // A hero reached the hub target: the door's stored action runs (again on every arrival
    // until it is cleared).
    virtual void hubTargetReached() = 0;
    virtual void openHubPanel(HubPanel panel) = 0;
    // The shop or the beast keeper's panel is open (the keepers then stand still).
    virtual bool keeperPanelOpen() const = 0;
};
