#pragma once

#include <cstdint>
#include <vector>

#include "base/Geometry.h"
#include "platform/Grid2D.h"

// The one breadth-first (wave) search over the grid's obstacle map, shared by the floor
// generators, the target finder and every actor's behaviour. Owned by Director for the
// whole run. The obstacle map belongs to TileEntityManager, which outlives every search;
// the search reads it in place and never keeps a pointer into it past the next loadMap.
// Each search first compares the map with the few layouts it saw last (their blocked
// cells laid into the marks beforehand), and a spread from a start already spread over the
// same layout is answered from its kept marks.
class Pathfinder {
public:
    using Cell = Geometry::Coord;
    using Path = std::vector<Cell>;

    // Wave marks: unvisited, the goal, and the border around the searched area (blocked
    // cells carry it too).
    static constexpr int MARK_NONE = 0;
    static constexpr int MARK_GOAL = -1;
    static constexpr int MARK_BORDER = -2;
    // A map value that blocks a cell; every other value is open.
    static constexpr int MAP_BLOCKED = 1;
    // Layouts and spreads kept, the least recently used given up first.
    static constexpr std::size_t KEPT_LAYOUTS = 4;
    static constexpr std::size_t KEPT_SPREADS = 64;

    Pathfinder() = default;

    // Keeps the map (by reference) and the area size (the level size plus one); the search
    // covers columns 0 .. dX - 2 and rows 0 .. dY - 2. A map loaded with a stamp (from
    // freshStamp, taken anew at every fill) is read once per stamp: its owner changes it only
    // under a new stamp. A map without one is read in place, a change showing at the next
    // search.
    void loadMap(const Grid2D<int>& map, int dX, int dY, std::uint64_t stamp = 0);
    // A stamp no map was loaded with before, in any search of the run.
    static std::uint64_t freshStamp();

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

    // Waves actually run by spreadFrom (kept spreads answered without one are not counted).
    std::uint64_t spreadsRun() const { return spreadRuns; }

private:
    // A map as a search saw it: its stamp (or its searched cells when it had none) and the
    // marks before a search, blocked cells marked as border. `id` tells the spreads over it
    // apart from those over a layout the slot held before.
    struct Layout {
        std::uint64_t stamp = 0;
        std::vector<int> cells;
        std::vector<int> blank;
        std::uint64_t id = 0;
        std::uint64_t lastUse = 0;
    };
    // The marks of one spread: 1 for its start, the wave plus one for every reached cell.
    struct Spread {
        std::uint64_t layout = 0;
        int start = -1;
        std::uint64_t lastUse = 0;
        std::vector<int> field;
    };

    bool inside(int x, int y) const { return x >= 0 && y >= 0 && x < width && y < height; }
    int indexOf(int x, int y) const { return (y + 1) * stride + x + 1; }
    // The kept layout equal to the loaded map now, laid anew when none is.
    const Layout& currentLayout();
    bool matches(const Layout& layout) const;
    void lay(Layout& layout);
    // The wave in which a frontier cell touches the goal, or 0 when the goal is not reached.
    int spread();
    void backTrack(Cell goal, int wave, Path& out);
    void runSpread(Spread& slot, int startIndex);
    Spread& spreadSlot();

    const Grid2D<int>* map = nullptr;
    std::uint64_t mapStamp = 0;
    int dX = 0;
    int dY = 0;
    // The searched part of the area: the level grid, never wider than the loaded map.
    int width = 0;
    int height = 0;
    // Marks of the searched area with a one-cell border that never matches a wave or the
    // goal, so neighbours need no bounds check.
    int stride = 0;
    std::vector<int> marks;
    // The cells of the wave being searched and of the next, one after the other.
    std::vector<int> queue;
    std::vector<Layout> layouts;
    std::vector<Spread> spreads;
    std::uint64_t uses = 0;
    std::uint64_t layoutsMade = 0;
    std::uint64_t spreadRuns = 0;
    // The spread lengthTo reads (its place in spreads), or -1.
    int fieldSpread = -1;
    Cell fieldStart{-1, -1};
};
