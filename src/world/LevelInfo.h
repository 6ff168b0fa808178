#pragma once

#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "base/Geometry.h"

class LevelManager;
class Hero;
class Actor;

// Where the party is: the dungeon row, number and id, the floor, whether it is the boss
// floor, the stairs, and the weakest wounded actor of each side for healers and target
// choice. In the hub the dungeon fields hold dungeon 0 and the floor is 0. Owned by
// `LevelManager`; read by nearly every subsystem.
class LevelInfo {
public:
    using Coord = Geometry::Coord;

    static constexpr int BOSS_FLOOR_BASE = 5;

    explicit LevelInfo(LevelManager* manager);

    // Takes the dungeon row at this position and sets the boss-floor flag.
    void setDungeon(int index = 0);
    // 5 plus the ascension level.
    int getBossFloor() const;
    std::string dungeonId() const { return currentDungeonId; }
    void setLowestHealthEnemy();
    void setLowestHealthHero();
    // The tracked enemy, or null when none is tracked or it is dead or gone.
    std::shared_ptr<Actor> lowestHealthEnemy() const;
    // The tracked hero, or null when none is tracked or it is dead or gone.
    std::shared_ptr<Hero> lowestHealthHero() const;
    // No enemy tracked; the hero tracker is the player's first hero.
    void clear();

    // The boss-floor rule: the floor reaches the boss floor outside the title screen, and
    // never in the endless dungeon.
    static bool isBossFloor(int floor, int bossFloor, const std::string& dungeonId, const std::string& state);

    LevelManager* manager;
    const nlohmann::json* currentDungeonData = nullptr;
    int currentDungeonNumber = 0;
    std::string currentDungeonId = "sandy";
    int currentFloor = 0;
    bool bossFloor = false;
    std::optional<Coord> upStairs;
    std::optional<Coord> downStairs;
    std::weak_ptr<Hero> lastDeadHero;
    std::weak_ptr<Actor> currentLowestHealthEnemy;
    std::weak_ptr<Hero> currentLowestHealthHero;
};
