#pragma once

#include <memory>
#include <optional>
#include <string>

class Inventory;
class Player;
class Image;
class TouchEvent;

// The bag's panel: it builds the panel, its icon and its three buttons (SELL ALL, LOCK and the
// drop-sell picture), opens and closes the bag (with the world's freeze the settings ask for),
// runs the lock mode, and slides, places and fades it all every frame. The bag's records stay
// with Inventory, which owns this panel and is reached by it.
class InventoryPanel {
public:
    static constexpr int OPEN_RISE = 229;
    static constexpr int CLOSED_DROP = 6;
    static constexpr double SLIDE = 0.35;
    static constexpr double BUTTON_REST_ALPHA = 0.75;
    static constexpr double POP_SCALE = 1.15;
    static constexpr const char* SELL_ALL_QUESTION = "Sell ALL non-Soulbound equipment?";

    std::shared_ptr<Image> bg;
    std::shared_ptr<Image> sellAllButton;
    std::shared_ptr<Image> lockButton;
    std::shared_ptr<Image> dropSellButton;

    // Builds the panel and the icon of the bag on the `heroui` layer.
    explicit InventoryPanel(Inventory& bag);

    void toggle();
    void open();
    void close();
    // Pops a button ("drop", "lock", "all"; "quick" has no button) to 1.15.
    void iconHover(const std::string& which);
    // The refresh: every frame and after every `add` of the bag.
    void update();

private:
    Inventory& bag;
    // The freeze this bag set, so that closing lifts only its own.
    bool frozeWorld = false;

    Player& player() const;
    void build();
    void openPanel();
    void freeze();
    void unfreeze();
    void toggleLockMode();
    void askSellAll();
    void onIconTouch(TouchEvent& touch);
    void refreshButtons(bool dragging);
    // The top of an opened row's gear panel that stands on LOCK's or the icon's resting place
    // with the bag open, or none.
    std::optional<double> gearInTheWay() const;
    // LOCK and the icon with the bag open: at rest, or in the opened row clear of its gear.
    void placeButtonsOpen();
    double screenWidth() const;
    double screenHeight() const;
};
