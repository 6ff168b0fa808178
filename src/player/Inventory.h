#pragma once

#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "base/ItemRecord.h"
#include "platform/Grid2D.h"
#include "player/InventoryPanel.h"

class Player;
class ItemUI;
class Container;
class Image;
class TouchEvent;

// The bag: 7 x 5 cells, each holding one item view (a view of the empty record when the cell
// is empty), on a panel that slides up from the bottom of the screen. `add` is the one way an
// item reaches the player: it stacks consumables by name, places the rest in the first empty
// cell in row order and, when the bag is full, sells the lowest-level item to make room.
// The bag also re-sorts itself, sells everything or what the loot filter rejects, and has a
// lock mode that shields items from those sales. Owned by Player; its panel (InventoryPanel,
// owned here) opens it and shows it on the `heroui` layer.
class Inventory {
public:
    static constexpr int COLUMNS = 7;
    static constexpr int ROWS = 5;
    static constexpr int SLOT_SIZE = 46;
    static constexpr int CELL_LEFT = 8;
    static constexpr int CELL_TOP = 10;
    static constexpr int TOO_MANY_FRAMES = 1200;
    static constexpr const char* FULL_TEXT = "Too many items*Inventory full";

    Player* player;
    Grid2D<std::shared_ptr<ItemUI>> array{COLUMNS, ROWS};
    int slotSize = SLOT_SIZE;
    bool opened = false;
    // The bag is not available (nothing sets it but `hide`).
    bool hidden = false;
    bool isLockEquip = false;
    bool isQuickSell = false;
    // Opacity of the quick-sell button, which is never shown; Shift held raises it.
    double quickSellAlpha = InventoryPanel::BUTTON_REST_ALPHA;
    int tooManyTimer = 600;

    // The bag's icon and panel, built and moved by its InventoryPanel.
    std::shared_ptr<Image> icon;
    std::shared_ptr<Container> panel;

    explicit Inventory(Player* player);
    ~Inventory();

    // Gives the record to the player: stacked, placed, or (the bag full) room made for it.
    void add(const ItemRecord& record, bool doReorder = true, int amount = 1);
    // Gives each saved record in order with its own amount.
    void load(const nlohmann::json& records);
    // The 35 records in row order, empty ones included.
    nlohmann::json save() const;
    // Detaches the cell's view; unless leaveEmpty, a view of a fresh empty record takes it.
    void remove(int column, int row, bool leaveEmpty = false);
    // Sorts the records by type rank, name and level and gives each a new view.
    void reorder();
    // The first view whose record's name contains the text: the bag, then the quick slots.
    std::shared_ptr<ItemUI> find(const std::string& text) const;
    // The view the full bag sells to make room, or none.
    std::shared_ptr<ItemUI> findLowestLevel() const;
    // Every cell whose record is not soulbound (every cell with deleteAll) becomes empty.
    void fillEmpty(bool deleteAll = false);
    // Sells the bag's records whole (the level is not used).
    void sellAll(int level = 0, bool includeConsumables = false);
    void sellAllFilter();
    // The ascension's changes to the bag's records.
    void raiseCharges();
    // A random levelled gear item from the pools of the ascension level, into the bag.
    void addRandomItemNerfed();
    // Opening, closing and the refresh are the panel's (see InventoryPanel).
    void toggle();
    void open();
    void close();
    void show() { hidden = false; }
    void hide() { hidden = true; }
    void iconHover(const std::string& which);
    void update();
    InventoryPanel& bagPanel() { return *panelControls; }
    // Every view's "NEW!" mark goes.
    void unmarkNew();

    // The view standing in a cell, or none outside the grid.
    std::shared_ptr<ItemUI> viewAt(int column, int row) const;
    // The view now showing this very record in the bag or the quick slots, or none.
    std::shared_ptr<ItemUI> viewOf(const ItemRecord& record) const;
    // Whether the view still stands in the bag.
    bool holds(const ItemUI* view) const;

private:
    std::unique_ptr<InventoryPanel> panelControls;

    void placeView(int column, int row, const ItemRecord& record);
    bool placeInEmptyCell(const ItemRecord& record, int amount);
    bool makeRoom();
    void sellWhole(bool includeConsumables, bool skipFiltered);
};
