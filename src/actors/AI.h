#pragma once

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

class Actor;
class PathHelper;
class TileEntity;

// An actor's behaviour: the state machine that decides, whenever the actor's pause has run
// out, what it does next, the side it hunts, its target and its walking path. Owned by its
// Actor for the actor's life.
class AI {
public:
    // The side an AI hunts: the party hunts the monster side ("enemy") and the monster side
    // hunts the party ("hero").
    static constexpr const char* TARGET_ENEMY = "enemy";
    static constexpr const char* TARGET_HERO = "hero";

    static constexpr const char* STATE_INIT = "init";
    static constexpr const char* STATE_IDLE = "idle";
    static constexpr const char* STATE_SEARCH = "?";
    static constexpr const char* STATE_MOVE = " ";
    static constexpr const char* STATE_ATTACK = "!";
    static constexpr const char* STATE_FLEE = "flee";
    static constexpr const char* STATE_NEXT = "next";

    using Cell = std::pair<int, int>;

    Actor* actor;
    std::string targetType;
    std::unique_ptr<PathHelper> pathHelper;
    std::string state = STATE_INIT;
    // The chosen target (an actor, or a floor item while looting); never owned here.
    std::weak_ptr<Actor> attackTarget;
    std::optional<Cell> moveTarget;
    std::optional<Cell> prevStep;
    std::weak_ptr<Actor> ableToAttack;
    int lastSearch = 0;
    int lastStep = 0;
    int lastAttack = 0;
    int fleeCd = 0;
    int rangeCd = 0;
    std::string targetting = "lowest";
    std::vector<std::string> modules;

    AI(Actor* actor, std::string targetType);
    ~AI();

    // Per frame while the actor is visible: the frame counters.
    void update();
    // One decision.
    void wakeUp();
    // Forgets path, goals and targets; counters 0, state "init".
    void clear();
    void setState(const std::string& newState);
    // Adds a module once.
    void addModule(const std::string& name);
    bool hasModule(const std::string& name) const;
    // Seeks a path to a walkable cell; true when a new, non-empty path was computed.
    bool moveTo(int x, int y);
    // Line of sight from the actor's cell to a cell.
    bool canViewTile(const TileEntity& cell) const;
    // A white floating line over the actor's head.
    void speak(const std::string& text);
    std::shared_ptr<Actor> target() const { return attackTarget.lock(); }
};
