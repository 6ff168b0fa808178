#pragma once

#include "world/LevelGenerator.h"

// Builds the floors of the "hideout" layout: rooms scattered at random over the grid,
// chained by corridors in the order they were placed. Starts the floor over when the rooms
// no longer fit, the stairs end up apart or a room cannot be reached. Owned by `LevelManager`.
class LevelHideoutGenerator : public LevelGenerator {
public:
    explicit LevelHideoutGenerator(FloorPlan& plan);

    bool createLevel() override;

    // Draws the room count and the two size bounds of an attempt from the floor number.
    void rerollConfig();
    // True when all `roomsNum` rooms were placed.
    bool placeRooms();
    // True when one room was placed.
    bool createRoom();

    static constexpr int ATTEMPTS_BEFORE_ANY_FIT = 50;
    static constexpr int PLACEMENT_FAILURES_ALLOWED = 50;

    int roomsCap = 7;
    int minRoomSizeCap = 6;
    int roomsNum = 0;
    int roomsSize[2] = {0, 0};
    int attempts = 0;

private:
    void finish();
};
