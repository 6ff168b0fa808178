#pragma once

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

class Actor;
class AIModules;
class AINext;
class AITargets;
class AIView;
struct WorldContext;
class PathHelper;
class TileEntity;

// An actor's behaviour: the state machine that decides, whenever the actor's pause has run
// out, what it does next (search a target, walk one cell, wind up or land an attack, flee,
// head for the stairs or its place in the hub) and how long it then sleeps; the side it
// hunts, its targets, its path and its behaviour modules. Owned by its Actor for the
// actor's life. It owns the parts of its decisions: the target choice (AITargets), the
// module steps around a wake-up (AIModules), the walk of the "next" state (AINext) and
// the line of sight (AIView).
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

    static constexpr const char* SKIP_FLOOR = "Skipping floor";
    // Frames without a step, a target in reach or a blow after which a hero skips the floor.
    static constexpr int SKIP_FRAMES = 1000;
    static constexpr int DOOR_STEP_SLEEP = 40;
    static constexpr int FLEE_COOLDOWN = 22;
    static constexpr int RANGE_COOLDOWN = 5;
    static constexpr int SPEAK_FRAMES = 60;

    using Cell = std::pair<int, int>;

    Actor* actor;
    std::unique_ptr<PathHelper> pathHelper;
    std::string targetType;
    std::string state = STATE_INIT;
    // The chosen target: an actor, or a floor item while looting.
    std::weak_ptr<Actor> attackTarget;
    std::optional<Cell> moveTarget;
    // Where the actor stood when it last decided; followers walk there.
    std::optional<Cell> prevStep;
    // The last target found attackable, so reach need not be searched again.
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

    // Per frame while the actor is visible: the frame counters (not during a dialogue).
    void update();
    // One decision; re-entered once by a pick-up inside tryAttack.
    void wakeUp();
    // Forgets path, goals and targets; counters 0, state "init".
    void clear();
    void setState(const std::string& newState);

    // Target choice of either side ("enemy" for the party, "hero" for the monsters).
    std::shared_ptr<Actor> getTarget(const std::string& type);
    // Adds a module once.
    void addModule(const std::string& name);
    bool hasModule(const std::string& name) const;
    // Adds each part of a row's "ai" text, split at "*".
    void addModules(const std::string& list);

    // Seeks a path to a walkable cell; true when a new, non-empty path was computed.
    bool moveTo(int x, int y);
    // Walks one cell of the path.
    void step();
    // The attack hand-shake; false when the target cannot be attacked.
    bool tryAttack();
    bool canAttack(Actor& target);
    bool canView(const Actor& target) const;
    bool canViewTile(const TileEntity& cell) const;

    // The pauses, stored into the actor's sleep.
    void stepSleep();
    void startAttackSleep();
    void executeAttackSleep();
    int stepPause() const;
    int startAttackPause() const;
    int executeAttackPause() const;

    // A white floating line over the actor's head.
    void speak(const std::string& text);
    std::shared_ptr<Actor> target() const { return attackTarget.lock(); }

private:
    std::unique_ptr<AIView> view;
    std::unique_ptr<AINext> next;
    std::unique_ptr<AITargets> targets;
    std::unique_ptr<AIModules> moduleSteps;

    WorldContext& world() const;
    bool mayDecide() const;
    void handleState();
    void handleIdle();
    void handleSearch();
    void handleMove();
    void handleFlee();
    void walkToGoal();
    void skipFloor();
    void crowding();

    double wisdom(const std::string& key) const;
    bool firstPathCellIsDoor() const;
};
