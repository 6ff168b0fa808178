#pragma once

#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "platform/Grid2D.h"
#include "player/ItemRecord.h"

class Player;
class ItemUI;
class Container;

// The 2 x 2 quick slots of consumables on the HUD, each cell holding one item view. Owned
// by Player; its holder lives on the `ui` layer.
class QuickSlots {
public:
    static constexpr int PITCH = 45;

    Player* player;
    bool visible = false;
    // The panel's position on the screen.
    double x = 4;
    double y = 380;
    std::shared_ptr<Container> holder;
    Grid2D<std::shared_ptr<ItemUI>> array{2, 2};

    explicit QuickSlots(Player* player);
    ~QuickSlots();
    void show();
    void hide();
    void grab(int column, int row) { (void)column, (void)row; }
    // Takes a dropped consumable into the cell under the touch (else the first empty one);
    // `from` is the quick-slot view it was dragged from, if any. A full panel sends it to
    // the bag.
    void add(const ItemRecord& record, ItemUI* from = nullptr);
    // Empties the cell.
    void remove(int column, int row);
    std::shared_ptr<ItemUI> find(const std::string& text) const;
    std::shared_ptr<ItemUI> viewOf(const ItemRecord& record) const;
    bool holds(const ItemUI* view) const;
    // Sells every record that is not soulbound, whole and without sound.
    void sellAll();
    void update();
    void resize() {}
    // The saved four records, in row order.
    void load(const nlohmann::json& records);
    nlohmann::json save() const;
    // Every cell whose record is not soulbound (every cell with deleteAll) becomes empty.
    void fillEmpty(bool deleteAll = false);

private:
    void place(int column, int row, const ItemRecord& record);
};
