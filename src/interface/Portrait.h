#pragma once

#include "world/WorldHud.h"

class Hero;

// One hero's portrait on the HUD with its life, experience and equipment panel. Owned by
// its Hero, which knows it as a HeroPortrait.
class Portrait : public HeroPortrait {
public:
    Hero* hero;
    int updates = 0;
    // The portrait holder's height on the screen.
    double y = 0;

    explicit Portrait(Hero* hero) : hero(hero) {}
    void setHealth() override {}
    void setExperience() override {}
    void setStats() override {}
    void setHeroPicture() override {}
    void update() override { ++updates; }
    void remove() override {}
};
