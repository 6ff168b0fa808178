/*
 * Checks the game's JSON data with the help of the fixed map reader. One test lays each required
 * map on a grid and walks from the party's cell to the other cells needed there; the other checks
 * that the ids, types and dungeon lists of the tile table fit together. Both take the wall index
 * from GameData, so a change to that index, to the tile rows or to the map ids has to keep all
 * three in step.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <vector>

#include "base/Geometry.h"
#include "platform/Grid2D.h"
#include "world/FixedMap.h"

namespace {

// A missing file gives a stream with nothing to read, which the parser rejects with an exception,
// so the test fails instead of running on no data.
nlohmann::json dataFile(const std::string& name) {
    std::ifstream file(std::string(QUILLMERE_DATA_DIR) + "/json/" + name + ".json");
    return nlohmann::json::parse(file);
}

// 0 empty, 1 walkable floor, 2 lava, 3 wall.
Grid2D<int> layOut(const nlohmann::json& ids, int wallIndex, int tileCount) {
    Grid2D<int> grid(40, 40, 0);
    // Cells that the reader leaves out keep the 0 of the fill. Wall is asked first, then the floor
    // list; an id that is neither becomes 2.
    for (const FixedMap::Cell& cell : FixedMap::read(ids, wallIndex, tileCount))
        grid.set(cell.x, cell.y, cell.wall ? 3 : cell.walkableListed ? 1 : 2);
    return grid;
}

// True when a walk over walkable floor leads from one cell to the other.
bool joined(const Grid2D<int>& grid, Geometry::Coord from, Geometry::Coord to) {
    Grid2D<int> seen(40, 40, 0);
    std::vector<Geometry::Coord> open{from};
    while (!open.empty()) {
        Geometry::Coord c = open.back();
        open.pop_back();
        // The target is tested before its tile is looked at, so a cell that is not floor but
        // borders on reached floor counts as joined. The caller checks the tile itself.
        if (c == to) return true;
        // Neighbours are pushed without a bounds check, so this relies on the grid answering a
        // coordinate such as -1 with something other than 1. The seen mark lets a cell spread
        // once, which ends the loop.
        if (grid.get(c.x, c.y) != 1 || seen.get(c.x, c.y) != 0) continue;
        seen.set(c.x, c.y, 1);
        open.insert(open.end(), {{c.x - 1, c.y}, {c.x + 1, c.y}, {c.x, c.y - 1}, {c.x, c.y + 1}});
    }
    return false;
}

struct MapNeeds {
    std::string key;
    std::vector<Geometry::Coord> floors;  // the first is where the party stands
};

std::vector<MapNeeds> requiredCells(const nlohmann::json& bosses) {
    std::vector<MapNeeds> needs = {
        {"hub", {{14, 15}, {11, 17}, {12, 17}, {17, 17}, {18, 17}, {18, 13}, {11, 13}, {14, 12}, {14, 19}}},
        {"arena", {{14, 14}}},
        {"draco", {{14, 25}, {15, 7}, {15, 11}}},
        {"endBoss", {{12, 7}, {17, 7}}},
    };
    for (const char* id :
         {"sandy", "goblin", "king", "underworld", "dead", "hell", "jungle", "mech", "glacial"}) {
        // These two positions stand when no boss row for the dungeon has both heroPos and
        // spawnPos; otherwise the first such row replaces them.
        MapNeeds boss{std::string(id) + "Boss", {{14, 28}, {14, 9}}};
        for (const nlohmann::json& row : bosses)
            if (row.value("dungeon", "") == id && row.contains("heroPos") && row.contains("spawnPos")) {
                boss.floors = {{row["heroPos"][0], row["heroPos"][1]},
                               {row["spawnPos"][0], row["spawnPos"][1]}};
                break;
            }
        // Has to follow the search, which assigns a whole new list and would drop the extra cell.
        if (std::string(id) == "dead") boss.floors.push_back({13, 9});  // where its boss jumps back to
        needs.push_back(boss);
    }
    return needs;
}

TEST(FixedMapData, everyMapHasItsFloorsJoinedToThePartysCell) {
    nlohmann::json gameData = dataFile("GameData");
    int wallIndex = gameData["MapWallIndex"];
    int tileCount = static_cast<int>(dataFile("tiles").size());
    for (const MapNeeds& need : requiredCells(dataFile("bosses"))) {
        SCOPED_TRACE(need.key);
        ASSERT_TRUE(gameData["Maps"].contains(need.key));
        const nlohmann::json& ids = gameData["Maps"][need.key];
        // A map row is 30 ids wide, so 1200 ids fill the 40 rows of the grid.
        EXPECT_LE(ids.size(), 1200u);
        for (const nlohmann::json& id : ids)
            EXPECT_TRUE(id.is_number_integer() && id >= 0 && id <= tileCount);
        Grid2D<int> grid = layOut(ids, wallIndex, tileCount);
        for (const Geometry::Coord& cell : need.floors) {
            EXPECT_EQ(grid.get(cell.x, cell.y), 1) << "(" << cell.x << ", " << cell.y << ") is not floor";
            EXPECT_TRUE(joined(grid, need.floors.front(), cell))
                << "(" << cell.x << ", " << cell.y << ") is cut off";
        }
    }
    Grid2D<int> hub = layOut(gameData["Maps"]["hub"], wallIndex, tileCount);
    for (Geometry::Coord door : {Geometry::Coord{14, 11}, {15, 11}, {14, 20}, {15, 20}})
        EXPECT_EQ(hub.get(door.x, door.y), 3);
    EXPECT_NE(hub.get(8, 14), 0) << "the tutorial's bubble stands over the hub cell (8, 14)";
}

TEST(TilesTable, rowsResolveForEveryDungeonAndFixedMap) {
    nlohmann::json tiles = dataFile("tiles");
    ASSERT_GE(tiles.size(), 54u);
    for (std::size_t i = 0; i < tiles.size(); ++i) {
        // An id is the row's position plus 1, because 0 in a map means an empty cell.
        EXPECT_EQ(tiles[i]["id"], static_cast<int>(i) + 1);
        EXPECT_LE(tiles[i]["variations"].get<int>(), 10) << tiles[i]["name"];
    }
    int wallIndex = dataFile("GameData")["MapWallIndex"];
    for (std::size_t i = 0; i < tiles.size(); ++i)
        EXPECT_EQ(tiles[i]["type"] == "wall", FixedMap::isWallId(static_cast<int>(i) + 1, wallIndex))
            << tiles[i]["name"];
    for (const nlohmann::json& dungeon : dataFile("dungeons")) {
        std::string layout = dungeon["layout"];
        if (layout != "cave" && layout != "fort" && layout != "hideout") continue;
        std::set<std::string> types;
        for (const nlohmann::json& row : tiles)
            for (const nlohmann::json& id : row["dungeons"])
                if (id == dungeon["id"]) types.insert(row["type"].get<std::string>());
        // The set drops repeats, so two floor rows without a wall row give 1 and fail.
        EXPECT_EQ(types.size(), 2u) << dungeon["id"] << " needs a floor and a wall row";
    }
    for (const char* glacial : {"glacial_forest", "glacial_mountain"}) {
        std::set<std::string> types;
        for (const nlohmann::json& row : tiles)
            if (row["name"] == glacial) types.insert(row["type"].get<std::string>());
        EXPECT_EQ(types.size(), 2u) << glacial;
    }
}

}  // namespace
