#pragma once

#include <string>
#include <vector>

#include "base/Geometry.h"

class FloorPlan;
class Room;

// The base of the three floor generators: the corridor walls, the gap filling, the stairs
// and the corridor-and-door join of two rooms that the hideout and the fort share. One
// instance of each generator is owned by `LevelManager` for the whole run; each builds its
// floors into the manager's plan.
class LevelGenerator {
public:
    using Coord = Geometry::Coord;

    explicit LevelGenerator(FloorPlan& plan);
    virtual ~LevelGenerator();

    // Builds a whole floor into the plan, starting over until it meets the layout's rules;
    // false when the layout cannot build this floor at all.
    virtual bool createLevel() = 0;

    // Walls on the empty neighbours of every corridor cell.
    void pathWalls();
    // Walls on the empty positions that close a diagonal gap between walls or doors.
    void fillGaps();
    // Up stairs in the first room, down stairs in the last, floor around the down stairs.
    void createStairs();
    // True when the up and down stairs are joined by a walk over floors, doors and stairs.
    bool stairsConnected() const;
    // True when the stairs are connected and a walk from the up stairs reaches every room.
    bool layoutConnected() const;

    FloorPlan& plan;
    std::vector<Coord> pathList;

protected:
    // Empties the plan and the corridor list before an attempt.
    void clearAttempt();
    // One corridor with its two doors between two rooms of the room list.
    void joinRooms(int room1, int room2);
    // Puts a door of the given suffix on the cell and gives it to the room.
    void placeDoor(int room, Coord cell, const std::string& suffix);
    void layCorridor(const std::vector<Coord>& path);
};
