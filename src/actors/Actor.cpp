#include "actors/Actor.h"

#include <algorithm>

#include "actors/AI.h"
#include "actors/Message.h"
#include "frame/DelayClock.h"
#include "frame/Settings.h"
#include "platform/engine/Container.h"
#include "world/SpriteEntityManager.h"
#include "world/WorldContext.h"
#include "world/WorldPlayer.h"
#include "world/WorldSound.h"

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

void Actor::leaveList(SafeList<Actor>& list) {
    list.remove(this);
}

void Actor::heal(double amount, bool percent, bool sfx) {
    if (dead) return;
    if (percent) amount = lifeMax * amount / 100;
    life = std::min(life + amount, lifeMax);
    if (amount != 0) Message::healTotal(world(), *this, amount);
    if (sfx) world().sound.sfx("heal");
}

void Actor::damage(double amount, bool percent, Actor* attacker) {
    if (percent) amount = lifeMax * amount / 100;
    if (invul > 0) amount = 0;
    life -= amount;
    Message::damageTotal(world(), *this, amount);
    world().sleep = 1;
    if (life <= 0 && attacker) die(attacker);
}

void Actor::die(Actor* killer) {
    (void)killer;
    life = 0;
    dead = true;
    WorldContext& w = world();
    if (w.state == WorldContext::STATE_DUNGEON && !silentDeath()) w.sound.sfx("die", 0.3);
    if (!leavesMapOnDeath()) return;
    std::weak_ptr<SpriteEntity> weak = weak_from_this();
    w.delays.delayedCall(REMOVE_DELAY, [weak] {
        auto self = std::static_pointer_cast<Actor>(weak.lock());
        if (self && self->dead && self->onMap()) self->remove();
    });
}

bool Actor::standsAgainst(const std::string& side) const {
    return !dead && ai && ai->targetType != side;
}

bool Actor::underHand() {
    return takeHandBlow(1);
}

bool Actor::takeHandBlow(double toughness) {
    if (!ai || ai->targetType != AI::TARGET_HERO) return false;
    if (!image->visible || life <= 0) return false;
    WorldContext& w = world();
    double level = w.player.handLevel();
    double amount = w.settings.clickDamage * (2 + 0.185 * level * level) * w.player.handCharge() / 100;
    if (toughness != 1) amount /= toughness;
    auto keepAlive = shared_from_this();
    if (life <= amount) {
        if (life < lifeMax) w.player.handLastHit();
        die();
    } else {
        damage(amount);
    }
    return true;
}
