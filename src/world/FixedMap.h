#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

// One fixed map of the main data file's "Maps" (the hub, the arena, the Dragon Keep and the
// boss floors), read into the cells it lays: a flat list of tile ids, 30 to a row from the
// top-left cell, at most 40 rows; id 0 leaves the slot empty, id n lays the tiles table's
// n-th row. Ids from "MapWallIndex" on lay walls, except the floor ids 50 and 54.
class FixedMap {
public:
    struct Cell {
        int x;
        int y;
        int id;  // the tiles-table id; the row at position id - 1
        bool wall;
        bool walkableListed;  // a floor that joins the walkable list (lava does not)
    };

    static constexpr int COLUMNS = 30;
    static constexpr int MAX_ROWS = 40;
    static constexpr int LAVA_ID = 11;

    // The cells of a map; ids that are no whole positive number, or lie past the 40th row
    // or beyond the tiles table (`tileCount`), are skipped.
    static std::vector<Cell> read(const nlohmann::json& ids, int mapWallIndex, int tileCount);
    static bool isWallId(int id, int mapWallIndex) { return id >= mapWallIndex && id != 50 && id != 54; }
};
