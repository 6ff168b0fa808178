#pragma once

#include <vector>

#include "base/Geometry.h"
#include "platform/Grid2D.h"

// The one breadth-first (wave) search over the grid's obstacle map, shared by the floor
// generators, the target finder and every actor's behaviour. Owned by Director for the
// whole run. The obstacle map belongs to TileEntityManager, which outlives every search;
// the search reads it in place and never copies it.
class Pathfinder {
public:
    using Cell = Geometry::Coord;
    using Path = std::vector<Cell>;

    // Wave marks: unvisited, the goal, and the border around the searched area.
    static constexpr int MARK_NONE = 0;
    static constexpr int MARK_GOAL = -1;
    static constexpr int MARK_BORDER = -2;
    // A map value that blocks a cell; every other value is open.
    static constexpr int MAP_BLOCKED = 1;

    Pathfinder() = default;

    // Keeps the map (by reference) and the area size (the level size plus one); the search
    // covers columns 0 .. dX - 2 and rows 0 .. dY - 2.
    void loadMap(const Grid2D<int>& map, int dX, int dY);

    // The cells from the start (included) to the cell beside the goal (excluded): as many
    // cells as orthogonal steps. Empty when the goal cannot be reached, when either cell
    // lies outside the searched area or when no map is loaded. Of the shortest routes the
    // one whose back-track from the goal prefers left, then up, right, down is chosen.
    Path getPath(Cell start, Cell goal);

    bool loaded() const { return map != nullptr; }

    // One wave from `start` over everything it reaches; afterwards lengthTo answers the size of
    // getPath(start, goal) for any goal without another search. The marks of getPath are
    // kept apart, so searches in between leave the spread intact until the next loadMap.
    void spreadFrom(Cell start);
    // getPath(start, goal).size() for the start of the last spreadFrom.
    int lengthTo(Cell goal) const;

private:
    // A frontier entry: its index in the padded marks and its cell.
    struct Node {
        int index;
        int x;
        int y;
    };

    bool inside(int x, int y) const { return x >= 0 && y >= 0 && x < width && y < height; }
    int indexOf(int x, int y) const { return (y + 1) * stride + x + 1; }
    // The wave in which a frontier cell touches the goal, or 0 when the goal is not reached.
    int spread();
    void backTrack(Cell goal, int wave, Path& out);

    const Grid2D<int>* map = nullptr;
    int dX = 0;
    int dY = 0;
    // The searched part of the area: the level grid, never wider than the loaded map.
    int width = 0;
    int height = 0;
    // Marks of the searched area with a one-cell border that never matches a wave or the
    // goal, so neighbours need no bounds check; `blank` holds the marks before a search.
    int stride = 0;
    std::vector<int> marks;
    std::vector<int> blank;
    std::vector<Node> frontier;
    std::vector<Node> nextFrontier;
    // The marks of spreadFrom: 1 for its start, the wave plus one for every reached cell.
    std::vector<int> field;
    Cell fieldStart{-1, -1};
    bool fieldValid = false;
};
