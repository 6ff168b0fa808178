#pragma once

#include <memory>
#include <string>

class AI;
class AINext;
class Actor;

// What an actor's behaviour goes for when it searches: the party side's choice among taunting,
// weakest, strongest, ranged and closest monsters, floor loot, doors, the last monsters, the
// hub places and the stairs; the monster side's choice among taunting and closest heroes and
// loot. Owned by its AI and reached through getTarget.
class AITargets {
public:
    AITargets(AI& owner, const AINext& next);

    // Target choice of either side ("enemy" for the party, "hero" for the monsters).
    std::shared_ptr<Actor> getTarget(const std::string& type);

private:
    AI& ai;
    const AINext& next;

    std::shared_ptr<Actor> partySideTarget();
    std::shared_ptr<Actor> monsterSideTarget();
    // The walk when no monster is chosen: the last monsters, the hub place, the stairs.
    void lastGoal(bool hero);
    void goForLoot(bool asHero);
    void aimAt(const std::shared_ptr<Actor>& chosen);
    void believerStep();
};
