#pragma once

#include <nlohmann/json.hpp>
#include <vector>

class Player;

// The bag of items with its panel; the one way items reach the player. Holds 7 x 5 cells of
// records in row order (an empty cell holds the empty record). Owned by Player.
class Inventory {
public:
    static constexpr int COLUMNS = 7;
    static constexpr int ROWS = 5;

    Player* player;
    bool opened = false;
    bool visible = false;
    bool isQuickSell = false;
    // Opacity of the quick-sell button; Shift held shows it at full opacity.
    double quickSellAlpha = 0.75;
    // The records of the 35 cells in row order.
    std::vector<nlohmann::json> cells;

    explicit Inventory(Player* player);
    void show() { visible = true; }
    // Folds the bag; with the inventory-pause option on the world wakes again.
    void close();
    void update() {}
    // Gives the record to the player: a consumable stacks onto one of its name, anything else
    // takes the first empty cell (a full bag turns it away).
    void add(const nlohmann::json& record, bool doReorder = true, int amount = 1);
    // The saved list of records, given in order.
    void load(const nlohmann::json& records);
    nlohmann::json save() const;
    // Every cell whose record is not soulbound (every cell with deleteAll) becomes empty.
    void fillEmpty(bool deleteAll = false);
    // Sells every record that is not soulbound, whole stacks; consumables, locked ones and
    // the quick slots' records too with includeConsumables.
    void sellAll(int level = 0, bool includeConsumables = false);
    // The ascension's change to bag records: soulbound ones with charges gain one, spectral
    // ones lose their soulbinding.
    void raiseCharges();
};
