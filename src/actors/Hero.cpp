#include "actors/Hero.h"

#include <algorithm>

#include "actors/AI.h"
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
}

Hero::~Hero() = default;

void Hero::joinMap() {
    Actor::joinMap();
    auto self = std::static_pointer_cast<Actor>(shared_from_this());
    auto& party = manager->heroes;
    if (std::find(party.begin(), party.end(), self) == party.end()) party.push_back(self);
}

void Hero::say(const std::string& text) {
    lastSaid = text;
}

void Hero::revive() {
    dead = false;
    if (life <= 0) life = lifeMax;
}
