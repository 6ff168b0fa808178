#pragma once

#include <string>

class AI;

// The behaviour-module steps that a wake-up of an actor's behaviour runs around its state
// handler: "love" and "follow" before it, "range" after it. The module list itself is the
// AI's. Owned by its AI and reached through the wake-up.
class AIModules {
public:
    explicit AIModules(AI& owner);

    // Walks to the closest wearer of the love ring when it is too far away.
    void loveStep();
    // Walks behind the closest wearer of the leader ring.
    void followStep();
    // A ranged fighter keeps away from a target that came too close.
    void rangeStep();

private:
    AI& ai;

    bool wears(const std::string& itemId) const;
};
