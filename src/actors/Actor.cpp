#include "actors/Actor.h"

#include <algorithm>

#include "actors/AI.h"
#include "actors/Hero.h"
#include "actors/Summon.h"
#include "frame/DelayClock.h"
#include "frame/Director.h"
#include "frame/Game.h"
#include "frame/SoundManager.h"
#include "world/SpriteEntityManager.h"

Actor::Actor(SpriteEntityManager* owner, std::string textureName, int column, int row)
    : SpriteEntity(owner, std::move(textureName), column, row) {}

Actor::~Actor() = default;

void Actor::joinMap() {
    SpriteEntity::joinMap();
    moveTo(posX, posY);
}

void Actor::remove() {
    auto keepAlive = shared_from_this();
    SpriteEntity::remove();
    leaveList(manager->enemies);
    leaveList(manager->items);
}

std::string Actor::monsterTexture(const nlohmann::json& row) {
    return "enemies/" + row.value("dungeon", "") + "/" + row.value("id", "");
}

void Actor::takeMonsterRow(const nlohmann::json& row, const char* side) {
    data = row;
    ai = std::make_unique<AI>(this, side);
    lifeMax = life = row.value("health", lifeMax);
}

void Actor::leaveList(std::vector<std::shared_ptr<Actor>>& list) {
    auto it = std::find_if(list.begin(), list.end(), [this](const auto& each) { return each.get() == this; });
    if (it != list.end()) list.erase(it);
}

void Actor::heal(double amount, bool percent, bool sfx) {
    if (dead) return;
    if (percent) amount = lifeMax * amount / 100;
    life = std::min(life + amount, lifeMax);
    if (amount != 0) manager->director->healMsg(*this, amount);
    if (sfx) manager->director->game->soundManager->sfx("heal");
}

void Actor::damage(double amount, bool percent, Actor* attacker) {
    if (percent) amount = lifeMax * amount / 100;
    if (invul > 0) amount = 0;
    life -= amount;
    manager->director->damageMsg(*this, amount);
    manager->director->game->sleep = 1;
    if (life <= 0 && attacker) die(attacker);
}

void Actor::die(Actor* killer) {
    (void)killer;
    life = 0;
    dead = true;
    Director& director = *manager->director;
    // Pets and summoned creatures fall silently.
    if (director.state == Director::STATE_DUNGEON && !dynamic_cast<Summon*>(this))
        director.game->soundManager->sfx("die", 0.3);
    if (dynamic_cast<Hero*>(this)) return;
    std::weak_ptr<SpriteEntity> weak = weak_from_this();
    manager->director->delayClock->delayedCall(REMOVE_DELAY, [weak] {
        auto self = std::dynamic_pointer_cast<Actor>(weak.lock());
        if (self && self->dead && self->onMap()) self->remove();
    });
}
