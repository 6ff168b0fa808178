#pragma once

#include <memory>

class Player;
class Container;
class Image;
class TextField;
class TouchEvent;

// The tap-power level button in the wallet drawer: a plate with the level on the left and the
// price of the next level on the right; a touch buys the level with gold. The level scales
// every tap of the God Hand and its overcharge and is saved as "clickPower". Owned by Player
// for the whole run; its plate lives on the `ui` layer.
class GodHandUI {
public:
    static constexpr const char* FONT = "16bfZX";
    static constexpr double FONT_SIZE = 16;
    static constexpr double EASE = 0.3;
    static constexpr double POP = 1.5;
    static constexpr unsigned PLATE_COLOR = 0xDDDDDD;
    static constexpr const char* NO_GOLD = "We need*MORE GOLD";
    // Where the plate stands: under the gold line of the drawer.
    static constexpr double PLATE_X = 4;
    static constexpr double PLATE_Y = 40;

    Player* player;
    // The tap-power level, at least 1.
    int level = 1;
    // The gold price of the next level: 8 x level^3.
    double cost = 8;
    // The tutorial withholds the button.
    bool hidden = false;
    bool hovered = false;

    std::shared_ptr<Container> holder;
    std::shared_ptr<Image> bg;
    std::shared_ptr<TextField> levelText;
    std::shared_ptr<TextField> costText;

    explicit GodHandUI(Player* player);
    ~GodHandUI();

    void show();
    void hide();
    // Sets the level (held to at least 1), then the price and both texts.
    void setLevel(int value);
    void setCost();
    // Buys the next level when the gold suffices; else the fastest hero asks for more.
    void upgrade();
    void update();

private:
    void touch(TouchEvent& event);
};
