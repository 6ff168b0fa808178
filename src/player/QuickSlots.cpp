#include "player/QuickSlots.h"

#include "player/Equipment.h"

QuickSlots::QuickSlots(Player* owner) : player(owner), cells(4, Equipment::emptyRecord()) {}

void QuickSlots::load(const nlohmann::json& records) {
    if (!records.is_array()) return;
    for (std::size_t i = 0; i < cells.size() && i < records.size(); ++i)
        if (records[i].is_object()) cells[i] = records[i];
}

void QuickSlots::fillEmpty(bool deleteAll) {
    for (auto& cell : cells)
        if (deleteAll || !(cell.is_object() && cell.value("soulbound", false) == true))
            cell = Equipment::emptyRecord();
}
