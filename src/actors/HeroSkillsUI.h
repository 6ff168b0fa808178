#pragma once

#include <memory>
#include <vector>

#include "actors/HeroSkill.h"

class Hero;
class Container;

// A hero's skill bar: the two skills of its hero row, the unspent skill points (spent by
// themselves on the first skill that can pay for its next level) and the bar that sits in
// the hero's portrait. Made and owned by the hero; temporary heroes have one that is never
// shown.
class HeroSkillsUI {
public:
    Hero* hero;
    int points = 0;
    std::vector<std::unique_ptr<HeroSkill>> list;
    std::shared_ptr<Container> holder;

    explicit HeroSkillsUI(Hero* hero);
    ~HeroSkillsUI();

    // Spends the unspent points; called after every level change of the hero.
    void setPoints();
    // Buys at most `limit` levels (any number when negative) with the unspent points.
    void spend(int limit = -1);
    void resetCooldowns();
    // Activates every skill in list order.
    void activate();
    void conditionReached(const std::string& condition);
    // Every skill's level and the points back to 0.
    void reset();
    // Takes the bar out of the portrait.
    void remove();
    void update();
};
