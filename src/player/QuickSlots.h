#pragma once

#include <nlohmann/json.hpp>
#include <vector>

class Player;

// The 2 x 2 quick slots of consumables on the HUD; their records in row order. Owned by Player.
class QuickSlots {
public:
    Player* player;
    bool visible = false;
    std::vector<nlohmann::json> cells;

    explicit QuickSlots(Player* player);
    void show() { visible = true; }
    void hide() { visible = false; }
    void grab(int column, int row) { (void)column, (void)row; }
    void update() {}
    void resize() {}
    // The saved four records, in row order.
    void load(const nlohmann::json& records);
    nlohmann::json save() const { return nlohmann::json(cells); }
    // Every cell whose record is not soulbound (every cell with deleteAll) becomes empty.
    void fillEmpty(bool deleteAll = false);
};
