/*
 * Finds shortest orthogonal routes by numbering cells outward from a start, which gets 1, each
 * further wave one higher. Both kinds of search begin from the prepared marks of the current
 * layout, where blocked cells already look like the border. getPath stops at the goal and follows
 * the falling numbers back; spreadFrom numbers everything reachable and keeps the marks for
 * lengthTo. The two share the queue and the use counter, so an instance runs one search at a time,
 * and loadMap has to come first.
 */
#include "world/Pathfinder.h"

#include <algorithm>
#include <array>
#include <atomic>

// Counting starts at 1, so no stamp equals 0, the value that means a map without one.
std::uint64_t Pathfinder::freshStamp() {
    static std::atomic<std::uint64_t> last{0};
    return ++last;
}

void Pathfinder::loadMap(const Grid2D<int>& newMap, int newDX, int newDY, std::uint64_t stamp) {
    map = &newMap;
    mapStamp = stamp;
    dX = std::max(newDX, 0);
    dY = std::max(newDY, 0);
    // An area size of 41 gives 40 columns, or fewer when the map itself is narrower.
    int newWidth = std::max(0, std::min(dX - 1, newMap.width()));
    int newHeight = std::max(0, std::min(dY - 1, newMap.height()));
    // The empty test makes the first load lay the border even for a 0 by 0 area, which equals the
    // starting size.
    if (newWidth != width || newHeight != height || marks.empty()) {
        // Kept layouts and spreads belong to the old area.
        width = newWidth;
        height = newHeight;
        stride = width + 2;
        layouts.clear();
        spreads.clear();
        marks.assign(static_cast<std::size_t>(stride) * static_cast<std::size_t>(height + 2), MARK_BORDER);
        queue.reserve(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) + 1);
    }
    // lengthTo answers 0 from here until the next spreadFrom; with an unchanged area the kept
    // spreads stay and can be picked up again.
    fieldSpread = -1;
}

bool Pathfinder::matches(const Layout& layout) const {
    if (layout.stamp != mapStamp) return false;
    // Equal non-zero stamps settle it without reading a cell; only unstamped maps are compared row
    // by row.
    if (mapStamp != 0) return true;
    for (int y = 0; y < height; ++y)
        if (!std::equal(&map->at(0, y), &map->at(0, y) + width, layout.cells.begin() + y * width))
            return false;
    return true;
}

void Pathfinder::lay(Layout& layout) {
    layout.stamp = mapStamp;
    // A reused slot gets a new id, so spreads made over its former content no longer match and
    // simply age out.
    layout.id = ++layoutsMade;
    layout.cells.clear();
    if (mapStamp == 0)
        for (int y = 0; y < height; ++y)
            layout.cells.insert(layout.cells.end(), &map->at(0, y), &map->at(0, y) + width);
    layout.blank.assign(static_cast<std::size_t>(stride) * static_cast<std::size_t>(height + 2), MARK_BORDER);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            if (map->at(x, y) != MAP_BLOCKED)
                layout.blank[static_cast<std::size_t>(indexOf(x, y))] = MARK_NONE;
}

const Pathfinder::Layout& Pathfinder::currentLayout() {
    ++uses;
    Layout* oldest = nullptr;
    for (Layout& layout : layouts) {
        if (matches(layout)) {
            layout.lastUse = uses;
            return layout;
        }
        if (!oldest || layout.lastUse < oldest->lastUse) oldest = &layout;
    }
    // The list is full only after the loop has passed every layout, so `oldest` is set whenever it
    // is used. The returned reference holds until the next call, which may grow the list or
    // overwrite the slot.
    Layout& slot = layouts.size() < KEPT_LAYOUTS ? layouts.emplace_back() : *oldest;
    lay(slot);
    slot.lastUse = uses;
    return slot;
}

Pathfinder::Path Pathfinder::getPath(Cell start, Cell goal) {
    Path path;
    if (!map || !inside(start.x, start.y) || !inside(goal.x, goal.y)) return path;
    const Layout& layout = currentLayout();
    // The sizes agree because loadMap drops all layouts whenever the area changes.
    std::copy(layout.blank.begin(), layout.blank.end(), marks.begin());
    marks[indexOf(start.x, start.y)] = 1;
    // Start and goal overwrite whatever mark the layout gave them, so either may be a blocked
    // cell. The goal is written last and wins when both are the same cell.
    marks[indexOf(goal.x, goal.y)] = MARK_GOAL;
    queue.assign(1, indexOf(start.x, start.y));
    int wave = spread();
    if (wave > 0) backTrack(goal, wave, path);
    return path;
}

// The queue holds each wave after the one before; a blocked cell carries the border's mark,
// so one test of the mark tells an open, unvisited neighbour.
int Pathfinder::spread() {
    // Left, up, right, down: the order in which neighbours join the next wave.
    const std::array<int, 4> offsets{-1, -stride, 1, stride};
    std::size_t head = 0;
    for (int wave = 1; head < queue.size(); ++wave) {
        const std::size_t end = queue.size();
        for (; head < end; ++head) {
            const int node = queue[head];
            // All four neighbours are tested for the goal before any joins the queue; a start
            // beside the goal returns 1 at once.
            for (int offset : offsets)
                if (marks[node + offset] == MARK_GOAL) return wave;
            for (int offset : offsets) {
                int index = node + offset;
                if (marks[index] != MARK_NONE) continue;
                marks[index] = wave + 1;
                queue.push_back(index);
            }
        }
    }
    return 0;
}

// Walks from the goal down the waves, left before up before right before down; stops when no
// neighbour carries the wanted wave, which happens only when the start is the goal (the start
// then carries the goal's mark).
void Pathfinder::backTrack(Cell goal, int wave, Path& out) {
    // With start (0, 0) and goal (3, 0) in an open row the wave is 3: marks 3, 2, 1 give (2, 0),
    // (1, 0), (0, 0), and the reverse puts them in walking order.
    const std::array<Cell, 4> steps{{{-1, 0}, {0, -1}, {1, 0}, {0, 1}}};
    Cell current = goal;
    for (int v = wave; v > 0; --v) {
        bool found = false;
        for (const Cell& step : steps) {
            Cell next{current.x + step.x, current.y + step.y};
            if (marks[indexOf(next.x, next.y)] != v) continue;
            current = next;
            out.push_back(current);
            found = true;
            break;
        }
        if (!found) break;
    }
    std::reverse(out.begin(), out.end());
}

void Pathfinder::spreadFrom(Cell start) {
    // Cleared first, so a start outside the area leaves lengthTo answering 0 rather than reading
    // the previous spread.
    fieldSpread = -1;
    if (!map || !inside(start.x, start.y)) return;
    const Layout& layout = currentLayout();
    const int startIndex = indexOf(start.x, start.y);
    fieldStart = start;
    for (std::size_t i = 0; i < spreads.size(); ++i)
        if (spreads[i].layout == layout.id && spreads[i].start == startIndex) {
            spreads[i].lastUse = uses;
            fieldSpread = static_cast<int>(i);
            return;
        }
    Spread& slot = spreadSlot();
    slot.layout = layout.id;
    slot.start = startIndex;
    slot.lastUse = uses;
    slot.field = layout.blank;
    runSpread(slot, startIndex);
    // Kept as an index because lengthTo looks the spread up in the list again.
    fieldSpread = static_cast<int>(&slot - spreads.data());
}

Pathfinder::Spread& Pathfinder::spreadSlot() {
    if (spreads.size() < KEPT_SPREADS) {
        // Room for all the slots is taken at once, so adding one later never moves the mark fields
        // already kept.
        spreads.reserve(KEPT_SPREADS);
        return spreads.emplace_back();
    }
    return *std::min_element(spreads.begin(), spreads.end(),
                             [](const Spread& a, const Spread& b) { return a.lastUse < b.lastUse; });
}

// Without a goal to stop at, the wave runs until the queue is empty. A cell three steps from the
// start ends with mark 4; unreachable ones keep MARK_NONE.
void Pathfinder::runSpread(Spread& slot, int startIndex) {
    ++spreadRuns;
    std::vector<int>& marksOf = slot.field;
    const std::array<int, 4> offsets{-1, -stride, 1, stride};
    marksOf[static_cast<std::size_t>(startIndex)] = 1;
    queue.assign(1, startIndex);
    for (std::size_t head = 0; head < queue.size(); ++head) {
        const int node = queue[head];
        const int next = marksOf[static_cast<std::size_t>(node)] + 1;
        for (int offset : offsets) {
            int index = node + offset;
            if (marksOf[static_cast<std::size_t>(index)] != MARK_NONE) continue;
            marksOf[static_cast<std::size_t>(index)] = next;
            queue.push_back(index);
        }
    }
}

// A goal is entered from its nearest reached neighbour whatever its own value, so its length
// is the smallest neighbour mark. The start as its own goal is left and re-entered: one step
// when any neighbour is open.
int Pathfinder::lengthTo(Cell goal) const {
    if (fieldSpread < 0 || !inside(goal.x, goal.y)) return 0;
    const std::vector<int>& marksOf = spreads[static_cast<std::size_t>(fieldSpread)].field;
    const int center = indexOf(goal.x, goal.y);
    const std::array<int, 4> offsets{-1, -stride, 1, stride};
    if (goal == fieldStart) {
        // Open neighbours of the start carry 2, while blocked ones and the border are negative.
        for (int offset : offsets)
            if (marksOf[static_cast<std::size_t>(center + offset)] > 1) return 1;
        return 0;
    }
    // For a goal two steps right of the start in an open row, the neighbours carry 2 and 4 or
    // more; the answer 2 is the size of getPath's route, start included.
    int best = 0;
    for (int offset : offsets) {
        int mark = marksOf[static_cast<std::size_t>(center + offset)];
        if (mark >= 1 && (best == 0 || mark < best)) best = mark;
    }
    return best;
}
