#include "actors/Hero.h"

#include <algorithm>

#include "actors/AI.h"
#include "frame/Settings.h"
#include "player/Equipment.h"
#include "world/SpriteEntityManager.h"
#include "world/WorldContext.h"
#include "world/WorldHud.h"
#include "world/WorldPlayer.h"

Hero::Hero(SpriteEntityManager* owner, const nlohmann::json& row, int column, int rowIndex)
    : Actor(owner, row.value("id", ""), column, rowIndex),
      id(row.value("id", "")),
      portrait(owner->world().hud.makePortrait(*this)),
      equipment(std::make_unique<Equipment>(this)) {
    data = row;
    ai = std::make_unique<AI>(this, AI::TARGET_ENEMY);
}

Hero::~Hero() = default;

void Hero::joinMap() {
    Actor::joinMap();
    if (!manager->heroes.contains(this))
        manager->heroes.add(std::static_pointer_cast<Actor>(shared_from_this()));
}

bool Hero::underHand() {
    if (!ai || ai->targetType != AI::TARGET_ENEMY) return takeHandBlow(4);
    bool wounded = life > 0 && life < lifeMax;
    if (!wounded || dead || !active || invul > 0) return false;
    WorldContext& w = world();
    double level = w.player.handLevel();
    heal(w.settings.clickHeal * (1 + 0.2 * level * level) * w.player.handCharge() / 100);
    return true;
}

void Hero::say(const std::string& text) {
    lastSaid = text;
}

void Hero::revive() {
    dead = false;
    if (life <= 0) life = lifeMax;
}
