#include "world/Pathfinder.h"

#include <algorithm>
#include <array>

namespace {

// Neighbour offsets in search and back-track order: left, up, right, down.
constexpr std::array<MyUtils::Coord, 4> STEPS{{{-1, 0}, {0, -1}, {1, 0}, {0, 1}}};

}  // namespace

void Pathfinder::loadMap(const Grid2D<int>& newMap, int newDX, int newDY) {
    map = &newMap;
    dX = std::max(newDX, 0);
    dY = std::max(newDY, 0);
    width = std::min(dX - 1, newMap.width());
    height = std::min(dY - 1, newMap.height());
    marks.assign(static_cast<std::size_t>(dX) * static_cast<std::size_t>(dY), MARK_NONE);
}

Pathfinder::Path Pathfinder::getPath(Cell start, Cell goal) {
    Path path;
    if (!map || !inside(start.x, start.y) || !inside(goal.x, goal.y)) return path;
    std::fill(marks.begin(), marks.end(), MARK_NONE);
    mark(start.x, start.y) = 1;
    mark(goal.x, goal.y) = MARK_GOAL;
    frontier.assign(1, start);
    int wave = spread();
    if (wave > 0) backTrack(goal, wave, path);
    return path;
}

int Pathfinder::spread() {
    for (int wave = 1;; ++wave) {
        nextFrontier.clear();
        for (const Cell& cell : frontier) {
            if (touchesGoal(cell)) return wave;
            for (const Cell& step : STEPS) {
                int x = cell.x + step.x;
                int y = cell.y + step.y;
                if (!inside(x, y) || mark(x, y) != MARK_NONE || !open(x, y)) continue;
                mark(x, y) = wave + 1;
                nextFrontier.push_back({x, y});
            }
        }
        if (nextFrontier.empty()) return 0;
        frontier.swap(nextFrontier);
    }
}

bool Pathfinder::touchesGoal(Cell cell) {
    for (const Cell& step : STEPS) {
        int x = cell.x + step.x;
        int y = cell.y + step.y;
        if (inside(x, y) && mark(x, y) == MARK_GOAL) return true;
    }
    return false;
}

// Walks from the goal down the waves; stops when no neighbour carries the wanted wave, which
// happens only when the start is the goal (the start then carries the goal's mark).
void Pathfinder::backTrack(Cell goal, int wave, Path& out) {
    Cell current = goal;
    for (int v = wave; v > 0; --v) {
        bool found = false;
        for (const Cell& step : STEPS) {
            int x = current.x + step.x;
            int y = current.y + step.y;
            if (!inside(x, y) || mark(x, y) != v) continue;
            current = {x, y};
            out.push_back(current);
            found = true;
            break;
        }
        if (!found) break;
    }
    std::reverse(out.begin(), out.end());
}
