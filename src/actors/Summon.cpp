/*
 * A monster built from a data row to aim at enemies; it enters the manager's hero list on joining
 * the map and leaves it on death.
 */
#include "actors/Summon.h"

#include "actors/AI.h"
#include "platform/engine/Container.h"
#include "world/SpriteEntityManager.h"
#include "world/TileEntityManager.h"
#include "world/WorldContext.h"

Summon::Summon(SpriteEntityManager* owner, const nlohmann::json& row, int column, int rowIndex)
    : Actor(owner, monsterTexture(row), column, rowIndex) {
    takeMonsterRow(row, AI::TARGET_ENEMY);
}

void Summon::joinMap() {
    Actor::joinMap();
    manager->heroes.add(std::static_pointer_cast<Actor>(shared_from_this()));
}

bool Summon::moveTo(int x, int y, bool force) {
    if (!world().tiles.getTileAt(x, y)) return false;
    bool moved = Actor::moveTo(x, y, force);
    if (moved && stats && image->visible) updateLOS(3);
    return moved;
}

void Summon::die(Actor* killer) {
    // Leaving the list may drop the last shared reference, so the object is held until the end of
    // the call.
    auto keepAlive = shared_from_this();
    Actor::die(killer);
    leaveList(manager->heroes);
}
