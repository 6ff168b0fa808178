#pragma once

#include <memory>
#include <vector>

#include "frame/MyUtils.h"

class FloorPlan;

// One rectangular room of a generated floor, walls included: it lays its floor pattern,
// cut corners and mirrored inner wall lines into the plan when it is made, and later holds
// its doors and the monsters spawned into it. Owned by the room list of the floor (the
// plan while the floor is built, `LevelManager` while it is played).
class Room {
public:
    using Coord = MyUtils::Coord;

    // Makes the room and lays it into the plan (construction, then init).
    static std::unique_ptr<Room> create(FloorPlan& plan, int posX, int posY, int width, int height);

    Room(FloorPlan& plan, int posX, int posY, int width, int height);
    virtual ~Room();

    // Lays the room into the plan.
    virtual void init();

    // True when the cell lies inside the room's rectangle, walls included.
    bool containsCell(int x, int y) const;

    FloorPlan* plan;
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

protected:
    void setCenter();

private:
    enum class Pattern { Speckle, Checker, Dots, Waves, Ring };
    Pattern drawPattern();
    bool takesAlternative(Pattern pattern, int x, int y);
    void layInterior(Pattern pattern, int corner);
    void layOuterWalls();
    void layInnerLines();
    void wallLine(int x0, int y0, int x1, int y1, bool mirrorRows);
};
