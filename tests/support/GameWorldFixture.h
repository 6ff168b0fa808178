#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "support/GameHarness.h"

class Director;
class TileEntityManager;
class SpriteEntityManager;
class Enemy;
class Hero;
class Summon;

// The whole headless game with an empty grid, for tests of the cells and figures together
// with the player's side or the HUD (the God Hand, the info panel).
// Lays small hand-made floors and makes figures from hand-made rows; the state is set to
// "base" so that nothing is fogged unless a test asks for it.
class GameWorldFixture : public ::testing::Test {
protected:
    GameWorldFixture();
    ~GameWorldFixture() override;

    Director& director();
    TileEntityManager& tiles();
    SpriteEntityManager& figures();

    // Lays floor cells over the rectangle of columns x..x+w-1 and rows y..y+h-1.
    void layFloor(int x, int y, int w, int h);
    std::shared_ptr<Enemy> monster(int x, int y, double life = 100);
    // A party hero (active) or, with invading, a hero that hunts the party.
    std::shared_ptr<Hero> hero(int x, int y, bool invading = false);
    std::shared_ptr<Summon> pet(int x, int y);

    static nlohmann::json monsterRowFor(const std::string& id, const std::string& dungeon,
                                        const std::string& rarity, double health = 100);

    GameHarness harness;
};
