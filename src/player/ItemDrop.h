#pragma once

#include <string>

class ItemUI;
class Hero;
class Player;

// The drag of one item view and the drop rules its release applies: a pending God Hand power,
// a tap while the combinator is open, and the release point that decides whether the record
// is used, equipped, swapped between heroes, sold, or moved to the quick slots, the
// combinator or back to the bag. Owned by its ItemUI and reached through it.
class ItemDrop {
public:
    explicit ItemDrop(ItemUI& view);

    // Starts (or resumes) dragging: the view follows the touch on the `dragged` layer.
    void drag();
    // Ends the drag and applies the drop rules to the release point.
    void drop();
    // Ends the drag without any drop rule: the view is home again.
    void cancelDrag();
    void returnToInventory();
    void combinatorShortcut();
    void combinator(double x);
    void quickSlot();

private:
    ItemUI& view;

    Player& player() const;
    bool applyHandPower();
    bool tapWhileCombining();
    void dropAt(double x, double y);
    void askSoulboundSale();
    Hero* heroAt(double y) const;
    std::string targetSlot(Hero& target) const;
    void goHome();
};
