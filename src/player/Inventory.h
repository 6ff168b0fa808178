#pragma once

class Player;

// The bag of items with its panel; the one way items reach the player. Owned by Player.
class Inventory {
public:
    Player* player;
    bool opened = false;
    bool visible = false;
    bool isQuickSell = false;

    explicit Inventory(Player* player) : player(player) {}
    void show() { visible = true; }
    // Folds the bag; with the inventory-pause option on the world wakes again.
    void close();
    void update() {}
};
