#include "world/FixedMap.h"

#include <cstdint>

std::vector<FixedMap::Cell> FixedMap::read(const nlohmann::json& ids, int mapWallIndex, int tileCount) {
    std::vector<Cell> cells;
    if (!ids.is_array()) return cells;
    int column = 0;
    int row = 0;
    for (const nlohmann::json& value : ids) {
        if (row >= MAX_ROWS) break;
        // An id is taken whole or not at all: a number past the table never wraps onto a tile.
        int64_t wide = value.is_number_unsigned()
                           ? (value.get<uint64_t>() > uint64_t(INT64_MAX) ? -1 : value.get<int64_t>())
                       : value.is_number_integer() ? value.get<int64_t>()
                                                   : 0;
        int id = wide > 0 && wide <= tileCount ? static_cast<int>(wide) : 0;
        if (id > 0) {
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
