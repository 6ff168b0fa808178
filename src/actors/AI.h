#pragma once

#include <memory>
#include <string>

class Actor;
class PathHelper;

// An actor's behaviour: the side it hunts and its walking path. Owned by its Actor. The
// decision logic (modules, targets, steps) builds on this; the map figures only read the
// side it hunts.
class AI {
public:
    // The side an AI hunts: the party hunts the monster side ("enemy") and the monster side
    // hunts the party ("hero").
    static constexpr const char* TARGET_ENEMY = "enemy";
    static constexpr const char* TARGET_HERO = "hero";

    Actor* actor;
    std::string targetType;
    std::unique_ptr<PathHelper> pathHelper;

    AI(Actor* actor, std::string targetType);
    ~AI();

    // Forgets the walking path.
    void clear();
};
