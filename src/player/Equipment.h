#pragma once

#include <string>
#include <vector>

class Hero;

// The ten gear slots of one hero with their views. Owned by its Hero.
class Equipment {
public:
    Hero* hero;
    int updates = 0;
    // The ids of the items worn in the slots.
    std::vector<std::string> wornIds;

    explicit Equipment(Hero* hero) : hero(hero) {}
    void update() { ++updates; }
};
