#pragma once

#include <memory>

#include "world/LevelGenerator.h"

class BSPTree;

// Builds the floors of the "fort" layout: a square in the grid's top-left corner cut into
// rectangles by a binary space partition, one room in each, chained by corridors. Starts
// the floor over only when the stairs end up apart or a room cannot be reached. Owned by
// `LevelManager`.
class LevelFortGenerator : public LevelGenerator {
public:
    explicit LevelFortGenerator(FloorPlan& plan);
    ~LevelFortGenerator() override;

    bool createLevel() override;

    // Side of the partitioned square for a floor (at most the grid's side).
    static int rootSize(int floor);
    static int splitBudget(int floor);
    static int splitDepth(int floor);

    std::unique_ptr<BSPTree> tree;
    int targetRooms = 0;
    int totalRooms = 0;
    int attempts = 0;

private:
    void buildAttempt();
};
