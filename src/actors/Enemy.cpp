#include "actors/Enemy.h"

#include "actors/AI.h"
#include "world/SpriteEntityManager.h"

namespace {

std::string monsterTexture(const nlohmann::json& row) {
    return "enemies/" + row.value("dungeon", "") + "/" + row.value("id", "");
}

}  // namespace

Enemy::Enemy(SpriteEntityManager* owner, const nlohmann::json& row, int column, int rowIndex)
    : Actor(owner, monsterTexture(row), column, rowIndex) {
    data = row;
    ai = std::make_unique<AI>(this, AI::TARGET_HERO);
    lifeMax = life = row.value("health", lifeMax);
}

void Enemy::joinMap() {
    Actor::joinMap();
    manager->enemies.push_back(std::static_pointer_cast<Actor>(shared_from_this()));
}

void Enemy::die(Actor* killer) {
    auto keepAlive = shared_from_this();
    Actor::die(killer);
    leaveList(manager->enemies);
}
