#include "world/Pathfinder.h"

#include <algorithm>
#include <array>

void Pathfinder::loadMap(const Grid2D<int>& newMap, int newDX, int newDY) {
    map = &newMap;
    dX = std::max(newDX, 0);
    dY = std::max(newDY, 0);
    width = std::max(0, std::min(dX - 1, newMap.width()));
    height = std::max(0, std::min(dY - 1, newMap.height()));
    stride = width + 2;
    blank.assign(static_cast<std::size_t>(stride) * static_cast<std::size_t>(height + 2), MARK_BORDER);
    for (int y = 0; y < height; ++y) std::fill_n(blank.begin() + indexOf(0, y), width, MARK_NONE);
    marks = blank;
    fieldValid = false;
}

Pathfinder::Path Pathfinder::getPath(Cell start, Cell goal) {
    Path path;
    if (!map || !inside(start.x, start.y) || !inside(goal.x, goal.y)) return path;
    std::copy(blank.begin(), blank.end(), marks.begin());
    marks[indexOf(start.x, start.y)] = 1;
    marks[indexOf(goal.x, goal.y)] = MARK_GOAL;
    frontier.assign(1, Node{indexOf(start.x, start.y), start.x, start.y});
    int wave = spread();
    if (wave > 0) backTrack(goal, wave, path);
    return path;
}

int Pathfinder::spread() {
    // Left, up, right, down: the order in which neighbours join the next wave.
    const std::array<int, 4> offsets{-1, -stride, 1, stride};
    const std::array<int, 4> stepX{-1, 0, 1, 0};
    const std::array<int, 4> stepY{0, -1, 0, 1};
    for (int wave = 1;; ++wave) {
        nextFrontier.clear();
        for (const Node& node : frontier) {
            for (int offset : offsets)
                if (marks[node.index + offset] == MARK_GOAL) return wave;
            for (int k = 0; k < 4; ++k) {
                int index = node.index + offsets[k];
                if (marks[index] != MARK_NONE) continue;
                int x = node.x + stepX[k];
                int y = node.y + stepY[k];
                if (map->at(x, y) == MAP_BLOCKED) continue;
                marks[index] = wave + 1;
                nextFrontier.push_back({index, x, y});
            }
        }
        if (nextFrontier.empty()) return 0;
        frontier.swap(nextFrontier);
    }
}

// Walks from the goal down the waves, left before up before right before down; stops when no
// neighbour carries the wanted wave, which happens only when the start is the goal (the start
// then carries the goal's mark).
void Pathfinder::backTrack(Cell goal, int wave, Path& out) {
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
    fieldValid = false;
    if (!map || !inside(start.x, start.y)) return;
    field = blank;
    fieldStart = start;
    fieldValid = true;
    const std::array<int, 4> offsets{-1, -stride, 1, stride};
    const std::array<int, 4> stepX{-1, 0, 1, 0};
    const std::array<int, 4> stepY{0, -1, 0, 1};
    field[indexOf(start.x, start.y)] = 1;
    frontier.assign(1, Node{indexOf(start.x, start.y), start.x, start.y});
    for (int wave = 1; !frontier.empty(); ++wave) {
        nextFrontier.clear();
        for (const Node& node : frontier)
            for (int k = 0; k < 4; ++k) {
                int index = node.index + offsets[k];
                if (field[index] != MARK_NONE) continue;
                int x = node.x + stepX[k];
                int y = node.y + stepY[k];
                if (map->at(x, y) == MAP_BLOCKED) continue;
                field[index] = wave + 1;
                nextFrontier.push_back({index, x, y});
            }
        frontier.swap(nextFrontier);
    }
}

// A goal is entered from its nearest reached neighbour whatever its own value, so its length
// is the smallest neighbour mark. The start as its own goal is left and re-entered: one step
// when any neighbour is open.
int Pathfinder::lengthTo(Cell goal) const {
    if (!fieldValid || !inside(goal.x, goal.y)) return 0;
    const int center = indexOf(goal.x, goal.y);
    const std::array<int, 4> offsets{-1, -stride, 1, stride};
    if (goal == fieldStart) {
        for (int offset : offsets)
            if (field[center + offset] > 1) return 1;
        return 0;
    }
    int best = 0;
    for (int offset : offsets) {
        int mark = field[center + offset];
        if (mark >= 1 && (best == 0 || mark < best)) best = mark;
    }
    return best;
}
