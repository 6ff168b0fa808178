/*
 * Places a temporary hero on the party's or the monsters' side, and takes it off the map, out of
 * its portrait and off the side lists again.
 */
#include "actors/HeroSummon.h"

#include "actors/AI.h"
#include "platform/engine/Container.h"
#include "world/LevelInfo.h"
#include "world/LevelManager.h"
#include "world/SpriteEntityManager.h"
#include "world/WorldContext.h"
#include "world/WorldHud.h"

namespace {

constexpr int SANCTUARY = 6;

}  // namespace

HeroSummon::HeroSummon(SpriteEntityManager* owner, const nlohmann::json& row, int column, int rowIndex,
                       bool enemy)
    : Hero(owner, row, column, rowIndex), isEnemy(enemy) {
    active = true;
    if (isEnemy) {
        ai->targetType = AI::TARGET_HERO;
        if (world().level.levelInfo->currentDungeonNumber != SANCTUARY) image->visible = false;
    }
}

void HeroSummon::joinMap() {
    if (!isEnemy) {
        Hero::joinMap();
        return;
    }
    // The invader skips Hero::joinMap and uses the plain actor step, then enters the monster list.
    Actor::joinMap();
    manager->enemies.add(std::static_pointer_cast<Actor>(shared_from_this()));
}

void HeroSummon::remove() {
    // The lists may hold the last references, so this one keeps the object alive until the
    // function ends.
    auto keepAlive = shared_from_this();
    Hero::remove();
    if (portrait) portrait->remove();
    // Both lists are left whichever side it was on.
    leaveList(manager->heroes);
    leaveList(manager->enemies);
}
