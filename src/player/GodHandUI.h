#pragma once

class Player;

// The God Hand panel with the tap-power level and its upgrade button. Owned by Player.
class GodHandUI {
public:
    Player* player;
    int level = 1;
    bool visible = false;

    explicit GodHandUI(Player* player) : player(player) {}
    void show() { visible = true; }
    void hide() { visible = false; }
    void update() {}
    // Recomputes the cost of the next tap-power level.
    void updateCost() {}
};
