#include "actors/Enemy.h"

#include "actors/AI.h"
#include "world/SpriteEntityManager.h"
#include "world/WorldContext.h"
#include "world/WorldPlayer.h"

Enemy::Enemy(SpriteEntityManager* owner, const nlohmann::json& row, int column, int rowIndex)
    : Actor(owner, monsterTexture(row), column, rowIndex) {
    takeMonsterRow(row, AI::TARGET_HERO);
    ai->setState(AI::STATE_IDLE);
    // A weekly-event raid's modifiers bend every monster made during it.
    WorldContext& here = world();
    if (here.isEvent && here.player.eventModifier("speedFlee")) ai->addModule("flee");
    if (here.isEvent && here.player.eventModifier("impenetrable")) ai->addModule("impenetrable");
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
