/*
 * Times how long one floor takes to generate for each of three layouts. The benchmark argument
 * picks both the generator and the dungeon name given to the plan, and that one generator then
 * builds every floor of the run while the loop changes the plan's floor number. The samples are
 * sorted after the loop to give the counters.
 */
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <memory>
#include <vector>

#include "world/FloorPlan.h"
#include "world/LevelCaveGenerator.h"
#include "world/LevelFortGenerator.h"
#include "world/LevelHideoutGenerator.h"

namespace {

constexpr int FLOORS_PER_RUN = 1000;

std::unique_ptr<LevelGenerator> makeGenerator(int layout, FloorPlan& plan) {
    if (layout == 0) return std::make_unique<LevelHideoutGenerator>(plan);
    if (layout == 1) return std::make_unique<LevelFortGenerator>(plan);
    auto cave = std::make_unique<LevelCaveGenerator>(plan);
    // Reading and parsing the maps here keeps file access out of the timed floors.
    std::ifstream file(std::string(QUILLMERE_DATA_DIR) + "/json/caves.json");
    cave->setMaps(nlohmann::json::parse(file));
    return cave;
}

// Builds 1,000 floors (floor numbers 1 to 40 in turn) and reports the median and the
// worst time of one floor in microseconds.
void generateFloors(benchmark::State& state) {
    int layout = static_cast<int>(state.range(0));
    Random utils(12345);
    FloorPlan plan(utils, layout == 0 ? "goblin" : layout == 1 ? "king" : "sandy", 1);
    std::unique_ptr<LevelGenerator> generator = makeGenerator(layout, plan);
    std::vector<double> micros(FLOORS_PER_RUN);
    for (auto _ : state) {
        for (int i = 0; i < FLOORS_PER_RUN; ++i) {
            // Floor 40 (i = 39) is followed by floor 1 again, so 1,000 floors make 25 full rounds.
            plan.floor = 1 + i % 40;
            auto start = std::chrono::steady_clock::now();
            benchmark::DoNotOptimize(generator->createLevel());
            micros[static_cast<std::size_t>(i)] =
                std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count();
        }
    }
    std::sort(micros.begin(), micros.end());
    // Index 500 of 1,000 sorted samples, the upper of the two middle ones.
    state.counters["median_us"] = micros[micros.size() / 2];
    state.counters["worst_us"] = micros.back();
}

}  // namespace

BENCHMARK(generateFloors)
    ->Arg(0)
    ->Arg(1)
    ->Arg(2)
    ->ArgNames({"layout(hideout,fort,cave)"})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
