#include "player/HubWalk.h"

void HubWalk::clear() {
    targetPos.reset();
    targetFun = nullptr;
}

void HubWalk::walkTo(int column, int row, std::function<void()> arrive) {
    targetPos = std::make_pair(column, row);
    targetRequireActive = false;
    targetFun = std::move(arrive);
}

std::optional<std::pair<int, int>> HubWalk::target(bool heroActive) const {
    if (!targetPos || (targetRequireActive && !heroActive)) return std::nullopt;
    return targetPos;
}

void HubWalk::reached() {
    // Copied: the action may enter a dungeon or close the panel, which clears it.
    std::function<void()> action = targetFun;
    if (action) action();
}
