#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "support/WorldBuilder.h"

class TileEntityManager;
class SpriteEntityManager;
class LevelManager;
class Enemy;
class Hero;
class Summon;

// A world without the game (see WorldBuilder) and an empty grid, for tests of the cells, the
// floors and the figures on them. Lays small hand-made floors and makes figures from
// hand-made rows; the state is "base" so that nothing is fogged unless a test asks for it.
class WorldFixture : public ::testing::Test {
protected:
    WorldContext& world() { return builder.world(); }
    TileEntityManager& tiles() { return *builder.tiles; }
    SpriteEntityManager& figures() { return *builder.figures; }
    LevelManager& level() { return *builder.level; }
    StandInPlayer& player() { return builder.player; }
    StandInHud& hud() { return builder.hud; }

    // Lays floor cells over the rectangle of columns x..x+w-1 and rows y..y+h-1.
    void layFloor(int x, int y, int w, int h);
    std::shared_ptr<Enemy> monster(int x, int y, double life = 100);
    // A hero of the party side (active) or, with invading, a hero that hunts the party.
    std::shared_ptr<Hero> hero(int x, int y, bool invading = false);
    std::shared_ptr<Summon> pet(int x, int y);

    static nlohmann::json monsterRowFor(const std::string& id, const std::string& dungeon,
                                        const std::string& rarity, double health = 100);

    WorldBuilder builder;
};
