#pragma once

#include <nlohmann/json.hpp>

#include "actors/Hero.h"

// A temporary hero: another player's hero brought in by the party exchange (a friend on the
// party side, or an invader on the monster side), or a mirror copy of one of the player's
// own heroes. Active from the start, never in the player's hero list, and removed
// completely (panels, gear views, its side's list) after its death.
class HeroSummon : public Hero {
public:
    // With `isEnemy` it hunts the party and, outside the Sanctuary, stays hidden until the
    // party's sight reveals it.
    HeroSummon(SpriteEntityManager* manager, const nlohmann::json& row, int posX, int posY,
               bool isEnemy = false);

    // Joins the map, then the list of its side.
    void joinMap() override;
    // Off the map with its portrait, and out of its side's list.
    void remove() override;
    bool summoned() const override { return true; }
    bool leavesMapOnDeath() const override { return true; }
    bool isPartyHero() const override { return false; }

private:
    bool isEnemy;
};
