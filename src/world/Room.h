#pragma once

#include <memory>
#include <nlohmann/json.hpp>
#include <vector>

#include "base/Geometry.h"

class Actor;
class FloorPlan;
class LevelManager;

// One rectangular room of a generated floor, walls included: it lays its floor pattern,
// cut corners and mirrored inner wall lines into the plan when it is made; on the played
// floor it is the unit of monster spawning and of doors, and shows its hidden population
// when a door opens. Owned by the room list of the floor (the plan while the floor is
// built, `LevelManager` while it is played).
class Room {
public:
    using Coord = Geometry::Coord;

    // Makes the room and lays it into the plan (construction, then init).
    static std::unique_ptr<Room> create(FloorPlan& plan, int posX, int posY, int width, int height);

    Room(FloorPlan& plan, int posX, int posY, int width, int height);
    virtual ~Room();

    // Lays the room into the plan.
    virtual void init();

    // True when the cell lies inside the room's rectangle, walls included.
    bool containsCell(int x, int y) const;
    // The cells inside the room's walls (a cave: its area).
    virtual std::vector<Coord> innerCells() const;

    // Puts a monster into the room: from `row` on cell (x, y), or, without a row, a random
    // monster of the dungeon on a random walkable cell. Null when none could be made.
    virtual std::shared_ptr<Actor> addEnemy(const nlohmann::json* row, int x, int y);
    // Opens every door of the room into floor and shows who hides inside; once.
    void open();
    // The members of `population` still on the map.
    int livingPopulation() const;

    FloorPlan* plan;
    LevelManager* manager = nullptr;
    int posX;
    int posY;
    int centerX = 0;
    int centerY = 0;
    int width;
    int height;
    bool fancy = false;
    bool cut = false;
    bool opened = false;
    std::vector<Coord> doors;
    std::vector<std::weak_ptr<Actor>> population;

protected:
    void setCenter();
    // Makes the monster on the cell and gives it to the room.
    std::shared_ptr<Actor> spawnAt(const nlohmann::json* row, Coord cell);

private:
    enum class Pattern { Speckle, Checker, Dots, Waves, Ring };
    Pattern drawPattern();
    bool takesAlternative(Pattern pattern, int x, int y);
    void layInterior(Pattern pattern, int corner);
    void layOuterWalls();
    void layInnerLines();
    void wallLine(int x0, int y0, int x1, int y1, bool mirrorRows);
};
