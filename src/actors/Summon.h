#pragma once

#include <nlohmann/json.hpp>

#include "actors/Actor.h"

// A monster fighting on the party's side: a captured beast brought along as a pet, or a
// creature a hero's skill calls up. Stands in the party-side list from construction to death.
class Summon : public Actor {
public:
    Summon(SpriteEntityManager* manager, const nlohmann::json& row, int posX, int posY);

    void joinMap() override;
    // No step without a cell; a visible pet that stepped lifts the fog within two cells.
    bool moveTo(int x, int y, bool force = false) override;
    // Leaves the party-side list as it dies.
    void die(Actor* killer = nullptr) override;
    bool summoned() const override { return true; }
    bool isPet() const override { return true; }
    bool silentDeath() const override { return true; }
};
