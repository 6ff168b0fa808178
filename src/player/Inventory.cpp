#include "player/Inventory.h"

#include "frame/Director.h"
#include "frame/Game.h"
#include "frame/Settings.h"
#include "player/Equipment.h"
#include "player/Player.h"
#include "player/QuickSlots.h"

namespace {

bool soulbound(const nlohmann::json& record) {
    return record.is_object() && record.value("soulbound", false) == true;
}

double wholePrice(const nlohmann::json& record) {
    double price =
        record.contains("price") && record["price"].is_number() ? record["price"].get<double>() : 0;
    double amount =
        record.contains("amount") && record["amount"].is_number() ? record["amount"].get<double>() : 1;
    return price * amount;
}

}  // namespace

Inventory::Inventory(Player* owner) : player(owner), cells(COLUMNS * ROWS, Equipment::emptyRecord()) {}

void Inventory::close() {
    bool wasOpen = opened;
    opened = false;
    isQuickSell = false;
    quickSellAlpha = 0.75;
    Game& game = *player->director->game;
    if (wasOpen && game.settings->inventoryPause) game.sleep = 0;
}

void Inventory::add(const nlohmann::json& record, bool doReorder, int amount) {
    (void)doReorder;
    if (!record.is_object()) return;
    if (record.value("type", "") == "consumable") {
        std::string name = record.value("name", "");
        for (auto& cell : cells)
            if (!Equipment::isEmpty(cell) && !name.empty() &&
                cell.value("name", "").find(name) != std::string::npos) {
                cell["amount"] = cell.value("amount", 1) + amount;
                return;
            }
    }
    for (auto& cell : cells)
        if (Equipment::isEmpty(cell)) {
            cell = record;
            if (!Equipment::isEmpty(cell)) cell["amount"] = record.value("amount", amount);
            return;
        }
}

void Inventory::load(const nlohmann::json& records) {
    if (!records.is_array()) return;
    for (const auto& record : records) add(record, false, record.is_object() ? record.value("amount", 1) : 1);
}

nlohmann::json Inventory::save() const {
    return nlohmann::json(cells);
}

void Inventory::fillEmpty(bool deleteAll) {
    for (auto& cell : cells)
        if (deleteAll || !soulbound(cell)) cell = Equipment::emptyRecord();
}

void Inventory::sellAll(int level, bool includeConsumables) {
    (void)level;
    for (auto& cell : cells) {
        if (Equipment::isEmpty(cell) || soulbound(cell)) continue;
        if (!includeConsumables && cell.value("type", "") == "consumable") continue;
        double price = wholePrice(cell);
        cell = Equipment::emptyRecord();
        player->getGold(price);
    }
    if (!includeConsumables) return;
    for (auto& cell : player->quickSlots->cells) {
        if (Equipment::isEmpty(cell) || soulbound(cell)) continue;
        double price = wholePrice(cell);
        cell = Equipment::emptyRecord();
        player->getGold(price);
    }
}

void Inventory::raiseCharges() {
    for (auto& cell : cells) {
        if (Equipment::isEmpty(cell)) continue;
        if (cell.value("spectral", false) == true) {
            if (cell.contains("soulbound")) cell["soulbound"] = false;
        } else if (soulbound(cell) && cell.contains("charges") && cell["charges"].is_number()) {
            cell["charges"] = cell["charges"].get<double>() + 1;
        }
    }
}
