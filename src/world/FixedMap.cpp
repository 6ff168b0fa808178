#include "world/FixedMap.h"

std::vector<FixedMap::Cell> FixedMap::read(const nlohmann::json& ids, int mapWallIndex, int tileCount) {
    std::vector<Cell> cells;
    if (!ids.is_array()) return cells;
    int column = 0;
    int row = 0;
    for (const nlohmann::json& value : ids) {
        if (row >= MAX_ROWS) break;
        int id = value.is_number_integer() ? value.get<int>() : 0;
        if (id > 0 && id <= tileCount) {
            bool wall = isWallId(id, mapWallIndex);
            cells.push_back({column, row, id, wall, !wall && id != LAVA_ID});
        }
        if (++column == COLUMNS) {
            column = 0;
            ++row;
        }
    }
    return cells;
}
