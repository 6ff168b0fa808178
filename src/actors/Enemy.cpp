#include "actors/Enemy.h"

#include "actors/AI.h"
#include "world/SpriteEntityManager.h"
#include "world/WorldPlayer.h"

Enemy::Enemy(SpriteEntityManager* owner, const nlohmann::json& row, int column, int rowIndex)
    : Actor(owner, monsterTexture(row), column, rowIndex) {
    takeMonsterRow(row, AI::TARGET_HERO);
    ai->setState(AI::STATE_IDLE);
}

void Enemy::joinMap() {
    Actor::joinMap();
    manager->enemies.add(std::static_pointer_cast<Actor>(shared_from_this()));
}

void Enemy::die(Actor* killer) {
    auto keepAlive = shared_from_this();
    Actor::die(killer);
    leaveList(manager->enemies);
}

bool Enemy::capturedBy(WorldPlayer& player) {
    if (data.value("id", "") == "wyvern") return false;
    return player.capture(*this);
}
