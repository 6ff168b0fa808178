#pragma once

class Director;

// The view of one item record in one cell of an item container; turns touches into taps and
// drags and decides on release where the item goes. Owned by its container.
class ItemUI {
public:
    Director* director;

    explicit ItemUI(Director* director) : director(director) {}
    virtual ~ItemUI() = default;
    // Starts dragging this view; it becomes the HUD's dragged item.
    virtual void drag();
    // Ends the drag where the view is now, whatever the outcome.
    virtual void drop();
    // Puts the view back into its own cell without applying any drop rule.
    virtual void returnToInventory() {}
};
