#pragma once

class Hero;

// One hero's portrait on the HUD with its life, experience and equipment panel. Owned by
// its Hero.
class Portrait {
public:
    Hero* hero;
    int updates = 0;

    explicit Portrait(Hero* hero) : hero(hero) {}
    void setHealth() {}
    void setExperience() {}
    void setStats() {}
    void setHeroPicture() {}
    void update() { ++updates; }
    void remove() {}
};
