#include "actors/Hero.h"

#include <algorithm>

#include "actors/AI.h"
#include "actors/ActorStats.h"
#include "frame/Director.h"
#include "interface/Portrait.h"
#include "player/Equipment.h"
#include "player/Player.h"
#include "world/SpriteEntityManager.h"

Hero::Hero(SpriteEntityManager* owner, const nlohmann::json& row, int column, int rowIndex)
    : Actor(owner, row.value("id", ""), column, rowIndex),
      player(owner->director->player.get()),
      id(row.value("id", "")),
      portrait(std::make_unique<Portrait>(this)),
      equipment(std::make_unique<Equipment>(this)) {
    data = row;
    ai = std::make_unique<AI>(this, AI::TARGET_ENEMY);
    stats->loadData(row);
    if (stats->health > 0) lifeMax = life = stats->health;
}

Hero::~Hero() = default;

void Hero::joinMap() {
    Actor::joinMap();
    auto self = std::static_pointer_cast<Actor>(shared_from_this());
    auto& party = manager->heroes;
    if (std::find(party.begin(), party.end(), self) == party.end()) party.push_back(self);
}

void Hero::addTo(int column, int row) {
    Actor::addTo(column, row);
    updateLOS();
}

bool Hero::moveTo(int column, int row, bool force) {
    bool moved = Actor::moveTo(column, row, force);
    if (moved && stats) updateLOS();
    return moved;
}

std::shared_ptr<Speech> Hero::say(const std::string& text, bool autoRemove) {
    lastSaid = text;
    return Actor::say(text, autoRemove);
}

bool Hero::isPartyHero() const {
    if (!player) return false;
    return std::any_of(player->heroes.begin(), player->heroes.end(),
                       [this](const auto& hero) { return hero.get() == this; });
}
