#pragma once

#include <vector>

class Director;
class Hero;

// The figures on the map: every sprite, the monster side, the party side and the floor loot.
// Owned by Director.
class SpriteEntityManager {
public:
    Director* director;
    std::vector<Hero*> heroes;

    explicit SpriteEntityManager(Director* director) : director(director) {}
    // Every figure, sorted by depth, with its buffs, behaviour and effects.
    void update() {}
    void removeSummons() {}
};
