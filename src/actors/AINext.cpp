// The "next" state of AI: a hero's walk to the down stairs, and in the hub to a tapped door
// or to its own place by its position in the roster.
#include <algorithm>

#include "actors/AI.h"
#include "actors/Actor.h"
#include "actors/Hero.h"
#include "world/LevelManager.h"
#include "world/PathHelper.h"
#include "world/WorldContext.h"
#include "world/WorldHubPanels.h"
#include "world/WorldParty.h"
#include "world/WorldRaid.h"

namespace {

// Fewer path cells than these count as arrived at the stairs and at a tapped hub door.
constexpr std::size_t STAIRS_NEAR = 3;
constexpr std::size_t DOOR_NEAR = 2;
constexpr int HUB_COLUMN = 14;
constexpr int HUB_ROW = 15;

}  // namespace

bool AI::hubPlace(Cell& place) const {
    const auto& roster = world().party.partyHeroes();
    auto it =
        std::find_if(roster.begin(), roster.end(), [this](const auto& hero) { return hero.get() == actor; });
    if (it == roster.end()) return false;
    const std::string& layout = world().level.layout;
    int row = layout == "primordial" ? HUB_ROW + 1 : layout == "burning" ? HUB_ROW + 2 : HUB_ROW;
    static constexpr int columnOffset[] = {0, 1, 0, 1, 0, 1};
    static constexpr int rowOffset[] = {0, 0, 1, 1, -1, -1};
    auto index = static_cast<std::size_t>(it - roster.begin());
    if (index >= std::size(columnOffset)) return false;
    place = Cell{HUB_COLUMN + columnOffset[index], row + rowOffset[index]};
    return true;
}

void AI::handleNext() {
    const auto& path = pathHelper->path;
    if (!inHub()) {
        if (moveTarget) {
            moveTo(moveTarget->first, moveTarget->second);
            bool onStairs = *moveTarget == Cell{actor->posX, actor->posY};
            if (onStairs || path.size() < STAIRS_NEAR) world().raid.stairsReached();
        }
        step();
        return;
    }
    bool active = actor->isHeroKind() && static_cast<const Hero&>(*actor).active;
    if (std::optional<Cell> door = world().hubPanels.hubTarget(active)) {
        moveTarget = *door;
        moveTo(door->first, door->second);
        bool arrived = *door == Cell{actor->posX, actor->posY};
        if (arrived || path.size() < DOOR_NEAR) world().hubPanels.hubTargetReached();
        step();
        return;
    }
    Cell place;
    if (hubPlace(place)) moveTarget = place;
    if (moveTarget) moveTo(moveTarget->first, moveTarget->second);
    step();
}
