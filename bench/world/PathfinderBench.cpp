#include <benchmark/benchmark.h>

#include <cstdint>

#include "world/Pathfinder.h"

namespace {

// A full 40 x 40 floor: an open field, or walls every fourth column with one gap that
// alternates between the top and the bottom, so the route snakes across the whole grid.
Grid2D<int> makeFloor(bool snake) {
    Grid2D<int> map(40, 40, 0);
    if (!snake) return map;
    for (int x = 3; x < 40; x += 4) {
        int gap = (x / 4) % 2 == 0 ? 39 : 0;
        for (int y = 0; y < 40; ++y)
            if (y != gap) map.at(x, y) = 1;
    }
    return map;
}

void benchPath(benchmark::State& state, bool snake, Pathfinder::Cell goal) {
    Grid2D<int> map = makeFloor(snake);
    Pathfinder finder;
    finder.loadMap(map, 41, 41);
    for (auto _ : state) {
        auto path = finder.getPath({0, 0}, goal);
        benchmark::DoNotOptimize(path.data());
    }
}

void BM_PathOpenFloorCornerToCorner(benchmark::State& state) {
    benchPath(state, false, {39, 39});
}
void BM_PathSnakingFloorCornerToCorner(benchmark::State& state) {
    benchPath(state, true, {39, 39});
}

// Every cell searched and no route found: the goal is walled in.
void BM_PathUnreachableGoal(benchmark::State& state) {
    Grid2D<int> map(40, 40, 0);
    map.at(38, 39) = 1;
    map.at(39, 38) = 1;
    map.at(38, 38) = 1;
    Pathfinder finder;
    finder.loadMap(map, 41, 41);
    for (auto _ : state) {
        auto path = finder.getPath({0, 0}, {39, 39});
        benchmark::DoNotOptimize(path.data());
    }
}

// One spread over the whole floor answers the path length of every cell: the target
// finder's cost per query, whatever the number of candidates. The start moves over more
// cells than the search keeps spreads for, so every spread is run; fails when one was not.
void BM_SpreadSnakingFloorThenFortyLengths(benchmark::State& state) {
    Grid2D<int> map = makeFloor(true);
    Pathfinder finder;
    finder.loadMap(map, 41, 41, Pathfinder::freshStamp());
    const int starts = static_cast<int>(Pathfinder::KEPT_SPREADS) + 16;
    int next = 0;
    std::int64_t spreads = 0;
    for (auto _ : state) {
        finder.spreadFrom({next % 3, next / 3});
        next = (next + 1) % starts;
        ++spreads;
        int total = 0;
        for (int i = 0; i < 40; ++i) total += finder.lengthTo({i, 39 - i});
        benchmark::DoNotOptimize(total);
    }
    if (static_cast<std::int64_t>(finder.spreadsRun()) != spreads)
        state.SkipWithError("a spread was not run");
}

// The same start spread again over the same map, as a monster's two searches of a frame
// are: answered from the kept spread.
void BM_KeptSpreadThenFortyLengths(benchmark::State& state) {
    Grid2D<int> map = makeFloor(true);
    Pathfinder finder;
    finder.loadMap(map, 41, 41, Pathfinder::freshStamp());
    for (auto _ : state) {
        finder.spreadFrom({0, 0});
        int total = 0;
        for (int i = 0; i < 40; ++i) total += finder.lengthTo({i, 39 - i});
        benchmark::DoNotOptimize(total);
    }
    if (finder.spreadsRun() != 1) state.SkipWithError("the kept spread was run again");
}

}  // namespace

BENCHMARK(BM_PathOpenFloorCornerToCorner);
BENCHMARK(BM_PathSnakingFloorCornerToCorner);
BENCHMARK(BM_PathUnreachableGoal);
BENCHMARK(BM_SpreadSnakingFloorThenFortyLengths);
BENCHMARK(BM_KeptSpreadThenFortyLengths);
