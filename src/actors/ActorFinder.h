#pragma once

#include <memory>
#include <string>
#include <vector>

class Actor;
class TileEntity;

// The queries by which an actor finds other actors, floor loot and doors, ranked by the
// length of the walking path. Made by the Actor constructor and kept for the actor's life;
// it reaches the world through its actor.
class ActorFinder {
public:
    Actor* actor;

    explicit ActorFinder(Actor* actor) : actor(actor) {}

    // "hero": the active roster heroes; "enemy": the monster list; "item": the floor loot.
    std::vector<std::shared_ptr<Actor>> findAll(const std::string& type) const;
    // The nearest living candidate with the module within a path of 1 to 14 cells.
    std::shared_ptr<Actor> findClosestAI(const std::string& type, const std::string& module);
};
