#pragma once

#include <functional>
#include <optional>
#include <utility>

// The party's walk in the hub: the cell a tapped door sends it to, the action that runs when
// a hero arrives there (again on later arrivals until it is cleared), and whether only the
// active heroes walk. Owned by Player.
class HubWalk {
public:
    std::optional<std::pair<int, int>> targetPos;
    std::function<void()> targetFun;
    bool targetRequireActive = false;

    // Forgets the cell and its arrival action.
    void clear();
    // Every hero walks to the cell and runs `arrive` there.
    void walkTo(int column, int row, std::function<void()> arrive);
    // The cell this hero walks to, if any (an inactive one only when the walk allows it).
    std::optional<std::pair<int, int>> target(bool heroActive) const;
    // A hero arrived: the arrival action runs.
    void reached();
};
