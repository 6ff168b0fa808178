/*
 * Keeps the planned floor as a grid of cells and answers questions about it. Edits go through
 * addTile and removeTileAt, which ignore positions outside the grid, and reads through tileAt,
 * which reports them as empty. Path searches work on a separate obstacle map derived from the
 * cells, while the reachability walk reads the cells directly.
 */
#include "world/FloorPlan.h"

#include <algorithm>

#include "world/Room.h"

// The random source is held by reference, so it must outlive the plan.
FloorPlan::FloorPlan(Random& utils, std::string dungeonId, int floor)
    : utils(utils),
      dungeonId(std::move(dungeonId)),
      floor(floor),
      cells(SIZE, SIZE),
      pathMap(SIZE, SIZE),
      pathFinder() {}

// Defined here because roomList owns its rooms through unique_ptr, and destroying them needs the
// full Room type that the header only declares.
FloorPlan::~FloorPlan() = default;

FloorPlan::Type FloorPlan::typeOf(Tile tile) {
    switch (tile) {
        case Tile::None:
            return Type::None;
        case Tile::Floor:
            return Type::Floor;
        case Tile::Wall:
            return Type::Wall;
        case Tile::Door:
        case Tile::DoorRotatedLeft:
        case Tile::DoorRotatedRight:
            return Type::Door;
        case Tile::StairsUp:
        case Tile::StairsDown:
            return Type::Stair;
    }
    return Type::None;
}

const char* FloorPlan::tileName(Tile tile) {
    switch (tile) {
        case Tile::None:
            return "";
        case Tile::Floor:
            return "floor";
        case Tile::Wall:
            return "wall";
        case Tile::Door:
            return "door";
        case Tile::DoorRotatedLeft:
            return "doorRotatedLeft";
        case Tile::DoorRotatedRight:
            return "doorRotatedRight";
        case Tile::StairsUp:
            return "stairsUp";
        case Tile::StairsDown:
            return "stairsDown";
    }
    return "";
}

FloorPlan::Tile FloorPlan::doorTile(const std::string& suffix) {
    if (suffix == "RotatedLeft") return Tile::DoorRotatedLeft;
    if (suffix == "RotatedRight") return Tile::DoorRotatedRight;
    return Tile::Door;
}

bool FloorPlan::addTile(Tile tile, int x, int y, bool alternative) {
    if (tile == Tile::None || !cells.contains(x, y)) return false;
    Cell& cell = cells.at(x, y);
    // The first tile laid in a slot wins, so overlapping shapes can be laid in order without
    // overwriting each other; replaceTile is the way to change a taken slot.
    if (cell.tile != Tile::None) return false;
    // The room link starts at -1, so a door laid through here, even over another door, needs its
    // room set afterwards.
    cell = Cell{tile, alternative, -1};
    return true;
}

void FloorPlan::removeTileAt(int x, int y) {
    if (cells.contains(x, y)) cells.at(x, y) = Cell{};
}

bool FloorPlan::replaceTile(Tile tile, int x, int y, bool alternative) {
    // The slot must be emptied first, or addTile would refuse it. Replacing with Tile::None
    // therefore leaves the slot empty and returns false.
    removeTileAt(x, y);
    return addTile(tile, x, y, alternative);
}

bool FloorPlan::hasTile(int x, int y) const {
    return tileAt(x, y) != Tile::None;
}

FloorPlan::Tile FloorPlan::tileAt(int x, int y) const {
    return cells.contains(x, y) ? cells.at(x, y).tile : Tile::None;
}

FloorPlan::Type FloorPlan::typeAt(int x, int y) const {
    return typeOf(tileAt(x, y));
}

const FloorPlan::Cell* FloorPlan::cellAt(int x, int y) const {
    return cells.contains(x, y) ? &cells.at(x, y) : nullptr;
}

FloorPlan::Cell* FloorPlan::cellAt(int x, int y) {
    return cells.contains(x, y) ? &cells.at(x, y) : nullptr;
}

// Positions outside the grid count as empty, so a true result does not prove that the area fits
// the grid. A width or height of 0 also gives true.
bool FloorPlan::isAreaEmpty(int x, int y, int width, int height) const {
    for (int column = x; column < x + width; ++column)
        for (int row = y; row < y + height; ++row)
            if (hasTile(column, row)) return false;
    return true;
}

void FloorPlan::getPathMap(std::initializer_list<Type> obstacles, bool acceptEmpty) {
    if (pathMapFilled && obstacles.size() == lastObstacleCount && acceptEmpty == lastAccept) return;
    fillPathMap(obstacles, acceptEmpty);
}

void FloorPlan::fillPathMap(std::initializer_list<Type> obstacles, bool acceptEmpty) {
    cells.forEach([&](int x, int y, const Cell& cell) {
        Type type = typeOf(cell.tile);
        int blocked;
        // Empty cells are decided by acceptEmpty alone; listing Type::None among the obstacles has
        // no effect.
        if (type == Type::None)
            blocked = acceptEmpty ? 0 : 1;
        else
            blocked = std::find(obstacles.begin(), obstacles.end(), type) != obstacles.end() ? 1 : 0;
        pathMap.at(x, y) = blocked;
    });
    pathMapFilled = true;
    pathFinder.loadMap(pathMap, SIZE + 1, SIZE + 1);
    lastObstacleCount = obstacles.size();
    lastAccept = acceptEmpty;
}

std::vector<FloorPlan::Coord> FloorPlan::getPath(Coord start, Coord goal) {
    return pathFinder.getPath(start, goal);
}

bool FloorPlan::isWalkable(int x, int y) const {
    Type type = typeAt(x, y);
    return type == Type::Floor || type == Type::Door || type == Type::Stair;
}

// Flood fill with an explicit stack instead of recursion, so a large open floor does not deepen
// the call stack.
Grid2D<std::uint8_t> FloorPlan::reachableFrom(Coord from) const {
    Grid2D<std::uint8_t> seen(SIZE, SIZE, 0);
    if (!isWalkable(from.x, from.y)) return seen;
    std::vector<Coord> open{from};
    // Cells are marked when pushed, not when popped, so each enters the stack at most once even if
    // several neighbours touch it.
    seen.at(from.x, from.y) = 1;
    while (!open.empty()) {
        Coord c = open.back();
        open.pop_back();
        const Coord steps[4] = {{c.x - 1, c.y}, {c.x, c.y - 1}, {c.x + 1, c.y}, {c.x, c.y + 1}};
        for (const Coord& n : steps) {
            // The bounds test comes first because the lookup in seen needs a position inside the
            // grid.
            if (!seen.contains(n.x, n.y) || seen.at(n.x, n.y) || !isWalkable(n.x, n.y)) continue;
            seen.at(n.x, n.y) = 1;
            open.push_back(n);
        }
    }
    return seen;
}

bool FloorPlan::isConnected(Coord from, Coord to) const {
    // Besides sparing a pointless walk, this turns away a goal outside the grid before it is used
    // as an index into seen.
    if (!isWalkable(to.x, to.y)) return false;
    Grid2D<std::uint8_t> seen = reachableFrom(from);
    return seen.at(to.x, to.y) != 0;
}

void FloorPlan::clear() {
    cells.fill(Cell{});
    roomList.clear();
    // A position of -1, -1 lies outside the grid and stands for stairs not yet placed.
    upStairs = {-1, -1};
    downStairs = {-1, -1};
    // Makes the next getPathMap call rebuild the obstacle map, even for the same request as
    // before.
    pathMapFilled = false;
}
