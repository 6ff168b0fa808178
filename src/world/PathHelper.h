#pragma once

#include "world/Pathfinder.h"

class AI;
class SpriteEntity;

// One actor's walking path: turns a search from the actor's cell into the steps it walks,
// next step first and the target cell last, and keeps them until the target cell changes.
// Owned by the actor's AI; the shared Pathfinder is the world's.
class PathHelper {
public:
    using Cell = Pathfinder::Cell;
    using Path = Pathfinder::Path;

    AI* ai;
    Pathfinder* pathFinder;
    Path path;
    Cell lastPathPos{0, 0};

    explicit PathHelper(AI* ai);

    void clear();
    // Searches again only for a new target cell; true when that search left steps in path.
    bool setPathToPos(int x, int y);
    // The walk form of a search to (x, y); path and lastPathPos stay as they are.
    Path tryPathTo(int x, int y);
    // tryPathTo the figure's cell; empty without a figure.
    Path tryTarget(const SpriteEntity* target);
};
