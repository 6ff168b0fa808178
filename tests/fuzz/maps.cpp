// Fuzzes the stored maps: the cave maps table (caves.json) read by the cave generator,
// one cave record, and a fixed map's rows of tile ids. The first line names the loader:
// "caves" (the rest is the table), "cave" (one record) or "fixed WALL TILES" (the rest is
// the map's ids, with the dungeon's wall index and tile count). A cave cell read is 0 or 1
// as stored, and a fixed map's cell is the tile id of its slot within the table.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <exception>
#include <sstream>

#include "FuzzInput.h"
#include "base/Random.h"
#include "world/FixedMap.h"
#include "world/FloorPlan.h"
#include "world/LevelCaveGenerator.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    auto [head, rest] = fuzz::splitFirstLine(fuzz::text(data, size));
    auto value = fuzz::json(rest);
    if (!value) return 0;
    std::istringstream words(head);
    std::string loader;
    words >> loader;
    try {
        if (loader == "caves") {
            Random utils;
            FloorPlan plan(utils, "sandy", 1);
            LevelCaveGenerator generator(plan);
            generator.setMaps(*value);
            if (generator.mapCount() > 0) generator.createLevel();
        } else if (loader == "cave") {
            // A read map holds rock and open cells only, as its record did.
            if (auto grid = LevelCaveGenerator::readMap(*value))
                for (int row = 0; row < FloorPlan::SIZE; ++row)
                    for (int column = 0; column < FloorPlan::SIZE; ++column) {
                        int cell = grid->at(column, row);
                        if (cell !=
                            (*value)[std::to_string(row)][static_cast<std::size_t>(column)].get<double>())
                            std::abort();
                    }
        } else if (loader == "fixed") {
            int wallIndex = 0;
            int tileCount = 0;
            if (!(words >> wallIndex >> tileCount)) return 0;
            // Every laid cell is the very id its slot holds, within the tiles table: none wraps.
            for (const FixedMap::Cell& cell : FixedMap::read(*value, wallIndex, tileCount)) {
                std::size_t slot = static_cast<std::size_t>(cell.y * FixedMap::COLUMNS + cell.x);
                const nlohmann::json& id = (*value)[slot];
                if (cell.id < 1 || cell.id > tileCount || !id.is_number_integer() ||
                    id.get<int64_t>() != cell.id)
                    std::abort();
            }
        }
    } catch (const std::exception&) {
        // A refused map is an expected outcome.
    }
    return 0;
}
