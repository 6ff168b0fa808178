// Fuzzes the stored maps: the cave maps table (caves.json) read by the cave generator,
// one cave record, and a fixed map's rows of tile ids. The first line names the loader:
// "caves" (the rest is the table), "cave" (one record) or "fixed WALL TILES" (the rest is
// the map's ids, with the dungeon's wall index and tile count).
#include <cstddef>
#include <cstdint>
#include <exception>
#include <sstream>

#include "FuzzInput.h"
#include "frame/MyUtils.h"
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
            MyUtils utils;
            FloorPlan plan(utils, "sandy", 1);
            LevelCaveGenerator generator(plan);
            generator.setMaps(*value);
            if (generator.mapCount() > 0) generator.createLevel();
        } else if (loader == "cave") {
            LevelCaveGenerator::readMap(*value);
        } else if (loader == "fixed") {
            int wallIndex = 0;
            int tileCount = 0;
            if (!(words >> wallIndex >> tileCount)) return 0;
            FixedMap::read(*value, wallIndex, tileCount);
        }
    } catch (const std::exception&) {
        // A refused map is an expected outcome.
    }
    return 0;
}
