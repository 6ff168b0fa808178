#include "actors/Summon.h"

#include "actors/AI.h"
#include "world/SpriteEntityManager.h"

Summon::Summon(SpriteEntityManager* owner, const nlohmann::json& row, int column, int rowIndex)
    : Actor(owner, monsterTexture(row), column, rowIndex) {
    takeMonsterRow(row, AI::TARGET_ENEMY);
}

void Summon::joinMap() {
    Actor::joinMap();
    manager->heroes.add(std::static_pointer_cast<Actor>(shared_from_this()));
}

void Summon::die(Actor* killer) {
    auto keepAlive = shared_from_this();
    Actor::die(killer);
    leaveList(manager->heroes);
}
