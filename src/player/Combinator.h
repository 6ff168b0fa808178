#pragma once

#include <optional>

#include "player/ItemRecord.h"

class Player;
class ItemUI;

// The combinator that merges two items into one, with its icon: the main, added and result
// cells. Owned by Player.
class Combinator {
public:
    Player* player;
    bool opened = false;
    bool hidden = true;
    // The panel's position on the screen.
    double x = 38;
    double y = 60;
    std::optional<ItemRecord> mainPart;
    std::optional<ItemRecord> addPart;

    explicit Combinator(Player* player) : player(player) {}
    void show() { hidden = false; }
    void hide() { hidden = true; }
    void open() { opened = true; }
    void close() { opened = false; }
    void update() {}
    // A tapped record goes into the empty main cell, else the empty added cell; false when
    // both are full.
    bool setOpen(const ItemRecord& record);
    // Puts the record into the cell; an occupant goes back to the bag.
    void setMain(const ItemRecord& record);
    void setAdd(const ItemRecord& record);
    // Empties the view's cell and clears the result.
    void unset(ItemUI* view);
    bool holds(const ItemUI* view) const;
};
