#pragma once

class Player;

// The God Hand panel with the tap-power level and its upgrade button. Owned by Player.
class GodHandUI {
public:
    Player* player;
    int level = 1;
    bool visible = false;
    // The God Hand button is hidden (the tutorial hides it).
    bool hidden = false;

    explicit GodHandUI(Player* player) : player(player) {}
    void show() { visible = true, hidden = false; }
    void hide() { visible = false, hidden = true; }
    void update() {}
    // Recomputes the cost of the next tap-power level.
    void updateCost() {}
};
