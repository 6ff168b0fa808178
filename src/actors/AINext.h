#pragma once

#include <utility>

class AI;

// The "next" state of an actor's behaviour: a hero's walk to the down stairs, and in the hub
// to a tapped door or to its own place by its position in the roster. Owned by its AI and
// reached through the state handler.
class AINext {
public:
    using Cell = std::pair<int, int>;

    explicit AINext(AI& owner);

    // One decision of the "next" state.
    void handle();
    // The hub places by roster index; false for a hero outside the roster.
    bool hubPlace(Cell& place) const;

private:
    AI& ai;

    // The walk through the hub: to a tapped door, or to the hero's own place.
    void hubWalk();
};
