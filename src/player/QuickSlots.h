#pragma once

#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <utility>

#include "base/ItemRecord.h"
#include "platform/Grid2D.h"

class Player;
class ItemUI;
class Container;
class Image;
class Hero;

// The 2 x 2 quick slots: a panel of consumables at a screen edge, each cell holding one item
// view (a view of the empty record when empty). Records come in by drag and drop or from the
// save, and leave by a drag onto a hero, the keys 1-4, or worn gear that uses them by itself.
// The panel docks at the left or the right edge by the room the other panels leave. Owned by
// Player for the whole run; its holder lives on the hero layer, over the rows.
class QuickSlots {
public:
    using Index = std::pair<int, int>;

    static constexpr int COORDS_X[2] = {8, 52};
    static constexpr int COORDS_Y[2] = {11, 54};
    static constexpr double HALF = 44;
    static constexpr double TOP = 50;
    static constexpr double SIDE_Y = 160;
    // The screen height from which the panel docks left while the bag is closed.
    static constexpr double TALL_SCREEN = 640;
    // The square from the panel's corner that takes drops.
    static constexpr double DROP_BOX = 90;
    static constexpr double EASE = 0.3;
    // The consumables that worn gear never uses by itself.
    static constexpr const char* NEVER_AUTO_USED[7] = {
        "usable_box",        "usable_master", "usable_powerChance", "usable_powerDamage",
        "usable_powerSteal", "usable_soul",   "usable_soulStone"};

    Player* player;
    // The feature is withheld (by the tutorial).
    bool hidden = false;
    // Whether the panel is shown this frame.
    bool visible = true;
    // The panel's position on the screen.
    double x = 0;
    double y = TOP;
    std::shared_ptr<Image> bg;
    std::shared_ptr<Container> holder;
    Grid2D<std::shared_ptr<ItemUI>> array{2, 2};

    explicit QuickSlots(Player* player);
    ~QuickSlots();

    void show();
    void hide();
    void resize();
    double width() const;
    double height() const;

    // Each saved record through addData, in order.
    void load(const nlohmann::json& records);
    // The four records in row order, empty ones included.
    nlohmann::json save() const;
    // The record into the first empty cell; four full cells hand it to the bag (logged).
    void addData(const ItemRecord& record);
    // Places the view's record into the cell at the index, else the cell under the pointer;
    // false when the view was dropped on its own cell. The view is held by value: a caller
    // may pass one of the grid's own cells, which the move rewrites.
    bool add(std::shared_ptr<ItemUI> view, std::optional<Index> index = std::nullopt);
    // Empties the view's cell when it still holds the view; the view goes in any case.
    void remove(const std::shared_ptr<ItemUI>& view);
    void remove(int column, int row);
    // Empties the cells; soulbound records stay unless deleteAll.
    void fillEmpty(bool deleteAll = false);
    // Uses the cell's consumable on the hero, never one of NEVER_AUTO_USED.
    void autoUseItem(int column, int row, Hero& hero);
    // Starts dragging the cell's view (keys 1-4).
    void grab(int column, int row);
    void update();

    std::shared_ptr<ItemUI> find(const std::string& text) const;
    std::shared_ptr<ItemUI> viewOf(const ItemRecord& record) const;
    bool holds(const ItemUI* view) const;
    // Sells every record that is not soulbound, whole and without sound.
    void sellAll();

private:
    void place(Index cell, const ItemRecord& record);
    Index cellUnderPointer() const;
    void dock();
};
