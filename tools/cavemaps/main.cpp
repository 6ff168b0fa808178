// Writes the caves table: stored 40 x 40 cave maps grown by a cellular automaton and kept
// only when the cave generator builds a floor from them, for the first floor or for later
// floors. Run by hand (target `cave_maps_json`); the output is committed.
//
//   cave_maps [--seed N] [--first N] [--later N] [--out FILE]

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <nlohmann/json.hpp>
#include <string>

#include "base/Random.h"
#include "platform/Grid2D.h"
#include "world/FloorPlan.h"
#include "world/LevelCaveGenerator.h"

namespace {

constexpr int SIZE = 40;
constexpr int EDGE = 2;  // columns and rows 0 and 1 are never read

struct Options {
    std::uint64_t seed = 20240611;
    int first = 20;  // maps that must build floor 1
    int later = 30;  // maps that must build later floors
    std::string out = "caves.json";
};

int countRock(const Grid2D<int>& grid, int x, int y) {
    int rock = 0;
    for (int dx = -1; dx <= 1; ++dx)
        for (int dy = -1; dy <= 1; ++dy)
            if ((dx || dy) && grid.get(x + dx, y + dy).value_or(0) == 0) ++rock;
    return rock;
}

// Random fill, then smoothing: a cell turns to rock among five or more rock neighbours.
Grid2D<int> growMap(Random& utils) {
    double fill = utils.rnd(0.40, 0.44);
    int border = static_cast<int>(utils.rndInt(EDGE + 1, EDGE + 3));
    Grid2D<int> grid(SIZE, SIZE, 0);
    for (int x = border; x < SIZE - border; ++x)
        for (int y = border; y < SIZE - border; ++y) grid.at(x, y) = utils.random() < fill ? 1 : 0;
    int steps = static_cast<int>(utils.rndInt(3, 4));
    for (int step = 0; step < steps; ++step) {
        Grid2D<int> next = grid;
        for (int x = border; x < SIZE - border; ++x)
            for (int y = border; y < SIZE - border; ++y) next.at(x, y) = countRock(grid, x, y) >= 5 ? 0 : 1;
        grid = next;
    }
    return grid;
}

nlohmann::json toRecord(const Grid2D<int>& grid) {
    nlohmann::json record = nlohmann::json::object();
    for (int row = 0; row < SIZE; ++row) {
        nlohmann::json line = nlohmann::json::array();
        for (int column = 0; column < SIZE; ++column) line.push_back(grid.at(column, row));
        record[std::to_string(row)] = line;
    }
    return record;
}

// True when the cave generator builds a floor of this number from the record.
bool builds(const nlohmann::json& record, int floor, Random& utils) {
    FloorPlan plan(utils, "sandy", floor);
    LevelCaveGenerator generator(plan);
    generator.setMaps(nlohmann::json::array({record}));
    return generator.tryMap(0);
}

Options parse(int argc, char** argv) {
    Options options;
    for (int i = 1; i + 1 < argc; i += 2) {
        std::string flag = argv[i];
        if (flag == "--seed")
            options.seed = std::strtoull(argv[i + 1], nullptr, 10);
        else if (flag == "--first")
            options.first = std::atoi(argv[i + 1]);
        else if (flag == "--later")
            options.later = std::atoi(argv[i + 1]);
        else if (flag == "--out")
            options.out = argv[i + 1];
    }
    return options;
}

}  // namespace

int main(int argc, char** argv) {
    Options options = parse(argc, argv);
    Random utils(options.seed);
    nlohmann::json table = nlohmann::json::array();
    int first = 0, later = 0, tried = 0;
    while ((first < options.first || later < options.later) && tried < 200000) {
        ++tried;
        nlohmann::json record = toRecord(growMap(utils));
        bool forFirst = first < options.first && builds(record, 1, utils);
        bool forLater = later < options.later && builds(record, 2, utils);
        if (!forFirst && !forLater) continue;
        first += forFirst;
        later += forLater;
        table.push_back(std::move(record));
    }
    if (first < options.first || later < options.later) {
        std::cerr << "cave_maps: only " << first << " first-floor and " << later << " later maps after "
                  << tried << " tries\n";
        return 1;
    }
    std::ofstream file(options.out);
    if (!file) {
        std::cerr << "cave_maps: cannot write " << options.out << "\n";
        return 1;
    }
    file << "[\n";
    for (std::size_t i = 0; i < table.size(); ++i)
        file << table[i].dump() << (i + 1 < table.size() ? ",\n" : "\n");
    file << "]\n";
    std::cout << "cave_maps: " << table.size() << " maps (" << first << " for floor 1, " << later
              << " for later floors) from " << tried << " tries\n";
    return 0;
}
