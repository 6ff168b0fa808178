#pragma once

#include <nlohmann/json.hpp>

#include "actors/Actor.h"

// A monster of the monster side, built from a row of the enemies or bosses table; `data`
// is its own copy of the row. Lives in the monster list from construction to death.
class Enemy : public Actor {
public:
    Enemy(SpriteEntityManager* manager, const nlohmann::json& row, int posX, int posY);

    // Joins the map on its cell, then the monster list.
    void joinMap() override;
    // Leaves the monster list as it dies.
    void die(Actor* killer = nullptr) override;
    bool isMonster() const override { return true; }
    // Any monster but the dragon can be captured with the God Hand's capture box.
    bool capturedBy(WorldPlayer& player) override;
    // A looting monster eats every floor item lying on the cell it reached.
    void pickUpItemAt(int x, int y);
};
