#pragma once

#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <utility>

#include "base/ItemRecord.h"

class Player;
class ItemUI;
class Image;
class Container;
class TextField;
class TouchEvent;

// The combinator: fuses two pieces of gear, the main part and the added part, into one new
// piece for gold. A panel with three cells (main, add, result) and a price line, opened from
// an icon together with the bag; records come in and go out by the drop rules of the item
// views, the result is previewed as soon as both parts are in, and a release on the price line
// buys it. Nothing of it is saved: closing returns both parts to the bag. Owned by Player; its
// icon and panel live on the `heroui` layer, the panel just beneath the bag's.
class Combinator {
public:
    static constexpr const char* MAIN = "main";
    static constexpr const char* ADD = "add";
    static constexpr const char* RESULT = "result";
    static constexpr const char* NOT_ENOUGH_GOLD = "Not enough gold";
    static constexpr const char* CANT_COMBINE = "I can't combine that, try a*";
    static constexpr const char* FONT = "16bfZX";
    static constexpr double FONT_SIZE = 16;
    static constexpr unsigned PRICE_COLOR = 0x606060;
    static constexpr double ICON_RIGHT = 38;
    static constexpr double ICON_BOTTOM = 70;
    static constexpr double OPEN_RISE = 563;
    static constexpr double CLOSED_RISE = 517;
    static constexpr double PORTRAIT_RISE = 92;
    // On a short screen the open panel stops at the top edge instead of leaving it.
    static constexpr double MIN_TOP = 0;
    static constexpr double EASE = 0.3;
    // Main lies left of this, add and result right of it.
    static constexpr double SPLIT = 95;
    // The price line's strip, across the whole width.
    static constexpr double PRICE_TOP = 71;
    static constexpr double PRICE_BOTTOM = 108;
    static constexpr double PANEL_W = 244;
    static constexpr double PANEL_H = 108;
    // Below this ascension level, outside the arena, the two parts must be of one type.
    static constexpr int ANY_TYPE_LEVEL = 10;

    Player* player;
    // The icon is not available.
    bool hidden = true;
    bool opened = false;
    // The panel's place on the screen.
    double x = 0;
    double y = 0;
    std::shared_ptr<Image> icon;
    std::shared_ptr<Container> holder;
    std::shared_ptr<Image> bg;
    std::shared_ptr<TextField> price;
    // Cell name to its view; every cell always holds one, an empty record's when empty.
    std::map<std::string, std::shared_ptr<ItemUI>> map;
    // Cell name to its view's position in the panel.
    std::map<std::string, std::pair<int, int>> coordsMap;

    explicit Combinator(Player* player);
    ~Combinator();
    Combinator(const Combinator&) = delete;
    Combinator& operator=(const Combinator&) = delete;

    // Closes the other panels, opens this one and the bag.
    void open();
    // Returns the parts to the bag (main first) and closes.
    void close();
    void show();
    void hide();
    // The view's record into the empty main cell, else the empty add cell; false when both
    // are full.
    bool setOpen(const std::shared_ptr<ItemUI>& view);
    // Places a dragged view's record into the cell: a record found there swaps with a part
    // moved inside the combinator, else goes back to the bag.
    void setMain(const std::shared_ptr<ItemUI>& view);
    void setAdd(const std::shared_ptr<ItemUI>& view);
    // Empties the cell holding the view and clears the result; the caller places the record.
    void unset(ItemUI* view);
    // The preview of the fusion of the two parts, priced on the price line.
    void setResult();
    void clearResult();
    // Buys the result when the gold is strictly above its price.
    void combine();
    void update();

    bool holds(const ItemUI* view) const;
    // The record in the cell, or none when it is empty.
    std::optional<ItemRecord> part(const std::string& cell) const;
    bool hasRoom() const;

private:
    void place(const std::string& cell, const ItemRecord& record);
    void empty(const std::string& cell);
    // The view is taken by value: the swap replaces the cell views it may come from.
    void setPart(std::shared_ptr<ItemUI> view, const std::string& cell, const std::string& other);
    bool typesMismatch(const std::string& cell, const std::string& other) const;
    void onIconTouch(TouchEvent& touch);
    void onPanelTouch(TouchEvent& touch);
    // The unique combination's record for the key, levelled; none when the pair is no unique
    // pair or its result is missing from the items table.
    std::optional<nlohmann::json> uniqueResult(const std::string& key, double level) const;
};
