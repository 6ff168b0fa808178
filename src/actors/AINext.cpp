/*
 * Carries out the "next" state, in which an actor walks to a goal rather than to a fight. Outside
 * the hub it follows the moveTarget left by the target choice and reports the stairs when close;
 * in the hub it picks the goal afresh on each decision. Both ways set the path first, test arrival
 * on it, and then let the AI walk one cell.
 */
#include "actors/AINext.h"

#include <algorithm>
#include <optional>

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

AINext::AINext(AI& owner) : ai(owner) {}

// Finds the hero by identity in the roster and turns its index into a cell. With layout "burning"
// the base row is 17, so index 3 gives column 15, row 18, and index 4 gives column 14, row 16.
// When it returns false, place is untouched.
bool AINext::hubPlace(Cell& place) const {
    WorldContext& w = ai.actor->world();
    const auto& roster = w.party.partyHeroes();
    const Actor* actor = ai.actor;
    auto it =
        std::find_if(roster.begin(), roster.end(), [actor](const auto& hero) { return hero.get() == actor; });
    if (it == roster.end()) return false;
    const std::string& layout = w.level.layout;
    int row = layout == "primordial" ? HUB_ROW + 1 : layout == "burning" ? HUB_ROW + 2 : HUB_ROW;
    static constexpr int columnOffset[] = {0, 1, 0, 1, 0, 1};
    static constexpr int rowOffset[] = {0, 0, 1, 1, -1, -1};
    auto index = static_cast<std::size_t>(it - roster.begin());
    // The offset tables hold six places; a later roster entry gets none.
    if (index >= std::size(columnOffset)) return false;
    place = Cell{HUB_COLUMN + columnOffset[index], row + rowOffset[index]};
    return true;
}

void AINext::handle() {
    WorldContext& w = ai.actor->world();
    if (w.state == WorldContext::STATE_HUB) {
        hubWalk();
        return;
    }
    if (ai.moveTarget) {
        ai.moveTo(ai.moveTarget->first, ai.moveTarget->second);
        bool onStairs = *ai.moveTarget == Cell{ai.actor->posX, ai.actor->posY};
        // Tested before the step, so the stairs are reported with up to two path cells still to
        // go.
        if (onStairs || ai.pathHelper->path.size() < STAIRS_NEAR) w.raid.stairsReached();
    }
    ai.step();
}

void AINext::hubWalk() {
    Actor& actor = *ai.actor;
    bool active = actor.isHeroKind() && static_cast<const Hero&>(actor).active;
    if (std::optional<Cell> door = ai.actor->world().hubPanels.hubTarget(active)) {
        // Overwrites the hero's own place, which comes back as goal on the first decision without
        // a door target.
        ai.moveTarget = *door;
        ai.moveTo(door->first, door->second);
        bool arrived = *door == Cell{actor.posX, actor.posY};
        if (arrived || ai.pathHelper->path.size() < DOOR_NEAR) ai.actor->world().hubPanels.hubTargetReached();
        ai.step();
        return;
    }
    Cell place;
    // A figure without a place keeps the moveTarget it already had, if there is one.
    if (hubPlace(place)) ai.moveTarget = place;
    if (ai.moveTarget) ai.moveTo(ai.moveTarget->first, ai.moveTarget->second);
    ai.step();
}
