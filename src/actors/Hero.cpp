#include "actors/Hero.h"

#include "interface/Portrait.h"
#include "player/Equipment.h"

Hero::Hero(Player* player, std::string id)
    : player(player),
      id(std::move(id)),
      portrait(std::make_unique<Portrait>(this)),
      equipment(std::make_unique<Equipment>(this)) {}

Hero::~Hero() = default;

void Hero::say(const std::string& text) {
    lastSaid = text;
}

void Hero::revive() {
    dead = false;
    if (life <= 0) life = lifeMax;
}
