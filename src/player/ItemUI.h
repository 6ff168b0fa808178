#pragma once

#include <memory>
#include <string>
#include <utility>

#include "base/ItemRecord.h"

class Director;
class ItemDrop;
class Container;
class Image;
class TextField;
class TouchEvent;
class Hero;
class Player;

// The view of one item record in one cell of an item container (the bag, a hero's equipment,
// the quick slots, the combinator): it draws the record with its frame, level line and marks,
// turns touches into taps and drags, and on release applies the drop rules that sell, equip,
// use, move or combine the record. A view never changes container: a record that changes
// place gets a new view from the receiving container. Owned by its container (and, while
// dragged, also by the HUD, so a view removed mid-drag lives until it is dropped).
class ItemUI : public std::enable_shared_from_this<ItemUI> {
public:
    static constexpr const char* INVENTORY = "inventory";
    static constexpr const char* EQUIPMENT = "equipment";
    static constexpr const char* QUICK_SLOT = "quickSlot";
    static constexpr const char* COMBINATOR = "combinator";
    static constexpr int TAP_FRAMES = 7;
    static constexpr double LOCK_TILT = 0.2;
    static constexpr const char* ITEM_CLICK = "itemClick";

    Director* director;
    std::shared_ptr<Container> parent;
    ItemRecord data;
    std::pair<int, int> index;
    std::string type;
    Hero* hero;
    int initX = 0;
    int initY = 0;
    int dragTime = 0;
    std::shared_ptr<Image> bg;
    std::shared_ptr<Image> image;
    std::shared_ptr<TextField> levelTxt;
    std::shared_ptr<TextField> newTxt;
    std::shared_ptr<Container> prevParent;
    bool hovered = false;
    // Whether the record is a combined piece (drawn mirrored), read once when it is built.
    bool combined = false;
    bool dragged = false;
    bool locked = false;
    double spring = 0;
    std::shared_ptr<Container> holder;

    // A view of the record at cell position (x, y) of the container's holder.
    ItemUI(Director* director, std::shared_ptr<Container> parent, ItemRecord record, int x, int y,
           std::pair<int, int> index, std::string type = INVENTORY, Hero* hero = nullptr);
    virtual ~ItemUI();

    void touch(TouchEvent& event);
    // The drag and the drop rules (see ItemDrop).
    virtual void drag();
    virtual void drop();
    void cancelDrag();
    ItemDrop& dragAndDrop() { return *dragDrop; }
    void sell(bool sound = true, bool doReorder = true, bool fullStack = false);
    // Uses one unit of a consumable on the hero when its effect may be cast there or it
    // gives buffs; true when something was used up.
    bool useItem(Hero& target);
    void toggleLock();
    void remove();
    // Once a frame: the spring of the picture's scale, the drag counter and the frame.
    void update();

    bool isEmpty() const { return data.isEmpty(); }
    bool isNew() const;
    void setNew(bool mark);
    // The record may go into the combinator.
    bool combinable() const;
    // The frame picture for the record's marks.
    std::string frameTexture() const;
    // The level line as shown: "LV.n", or the lock marks around it.
    std::string levelText() const;

    // Whether the view still stands in its container's cell (its record may have left it).
    bool standsInItsCell() const;
    // Takes the record out of the cell the view stands in (no-op once it has left).
    void emptyCell();
    // Puts the view back on its cell's spot.
    void placeHome();
    bool isRemoved() const { return removed; }

private:
    bool removed = false;
    // Touch listener ids.
    unsigned long long touchListener = 0;
    std::unique_ptr<ItemDrop> dragDrop;
    Player& player() const;
    void build(int x, int y);
    void refreshLook();
    bool someRecordSettles(const std::string& effect) const;
};
