#pragma once

class Player;

// The bag of items with its panel; the one way items reach the player. Owned by Player.
class Inventory {
public:
    Player* player;
    bool opened = false;
    bool visible = false;
    bool isQuickSell = false;
    // Opacity of the quick-sell button; Shift held shows it at full opacity.
    double quickSellAlpha = 0.75;

    explicit Inventory(Player* player) : player(player) {}
    void show() { visible = true; }
    // Folds the bag; with the inventory-pause option on the world wakes again.
    void close();
    void update() {}
};
