#pragma once

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "base/Geometry.h"
#include "base/Random.h"
#include "platform/Grid2D.h"
#include "world/Pathfinder.h"

class Room;

// The floor a generator is building: a 40 x 40 grid of planned cells (kind, tile set,
// owning room of a door), the room list in chain order and the stairs. Generators lay
// cells here and search paths over it; `LevelManager` owns one plan for the run and,
// once a floor passes its rules, lays it into the tile grid with pictures. Tests, the
// benchmark and the cave-map tool build floors on a plan of their own.
class FloorPlan {
public:
    using Coord = Geometry::Coord;

    // What a planned cell is laid as (the kind argument of a laid tile).
    enum class Tile : std::uint8_t {
        None,
        Floor,
        Wall,
        Door,
        DoorRotatedLeft,
        DoorRotatedRight,
        StairsUp,
        StairsDown
    };
    // The cell kinds that walkability and obstacle maps speak of.
    enum class Type : std::uint8_t { None, Floor, Wall, Door, Stair };

    struct Cell {
        Tile tile = Tile::None;
        bool alternative = false;  // from the floor's alternative floor or wall row
        int room = -1;             // for a door: the position of its room in roomList
    };

    static constexpr int SIZE = 40;

    FloorPlan(Random& utils, std::string dungeonId = "sandy", int floor = 1);
    ~FloorPlan();

    // Lays a cell into an empty slot; false outside the grid or on a taken slot.
    bool addTile(Tile tile, int x, int y, bool alternative = false);
    void removeTileAt(int x, int y);
    // removeTileAt then addTile.
    bool replaceTile(Tile tile, int x, int y, bool alternative = false);
    bool hasTile(int x, int y) const;
    Tile tileAt(int x, int y) const;
    Type typeAt(int x, int y) const;
    const Cell* cellAt(int x, int y) const;
    Cell* cellAt(int x, int y);
    bool isAreaEmpty(int x, int y, int width, int height) const;

    // Loads the obstacle map for these kinds; the map is refilled only when the number of
    // kinds or the empty rule differs from the last request since the last clear.
    void getPathMap(std::initializer_list<Type> obstacles, bool acceptEmpty = false);
    // Shortest 4-neighbour path over the loaded obstacle map, from start (included) to the
    // cell beside the goal; empty when the goal cannot be reached.
    std::vector<Coord> getPath(Coord start, Coord goal);
    // True when a walk over floors, doors and stairs leads from one cell to the other.
    bool isConnected(Coord from, Coord to) const;
    // The cells a walk over floors, doors and stairs reaches from this cell (1 where reached;
    // nothing is reached from a cell that cannot be walked).
    Grid2D<std::uint8_t> reachableFrom(Coord from) const;
    bool isWalkable(int x, int y) const;

    // Forgets every cell and room and the obstacle map.
    void clear();

    static Type typeOf(Tile tile);
    static const char* tileName(Tile tile);
    static bool isDoor(Tile tile) { return typeOf(tile) == Type::Door; }
    static Tile doorTile(const std::string& suffix);

    Random& utils;
    std::string dungeonId;
    int floor;
    Grid2D<Cell> cells;
    std::vector<std::unique_ptr<Room>> roomList;
    Coord upStairs{-1, -1};
    Coord downStairs{-1, -1};

private:
    void fillPathMap(std::initializer_list<Type> obstacles, bool acceptEmpty);

    Grid2D<int> pathMap;
    Pathfinder pathFinder;
    bool pathMapFilled = false;
    std::size_t lastObstacleCount = 0;
    bool lastAccept = false;
};
