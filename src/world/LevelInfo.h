#pragma once

#include <string>

class LevelManager;
class Hero;

// Where the level stands: the dungeon number and floor of the current area and whether it is
// a boss floor. In the hub the floor is 0 and the dungeon fields point at dungeon 0.
// Owned by LevelManager.
class LevelInfo {
public:
    LevelManager* manager;
    int currentDungeonNumber = 0;
    int currentFloor = 0;
    bool bossFloor = false;
    Hero* lastDeadHero = nullptr;

    explicit LevelInfo(LevelManager* manager) : manager(manager) {}
    // The "id" of the current dungeon's row ("sandy", "end", ...).
    std::string dungeonId() const;
    // The floor of the dungeon's boss: 5 plus the ascension level.
    int getBossFloor() const;
};
