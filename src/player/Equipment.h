#pragma once

class Hero;

// The ten gear slots of one hero with their views. Owned by its Hero.
class Equipment {
public:
    Hero* hero;
    int updates = 0;

    explicit Equipment(Hero* hero) : hero(hero) {}
    void update() { ++updates; }
};
