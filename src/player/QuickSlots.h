#pragma once

class Player;

// The 2 x 2 quick slots of consumables on the HUD. Owned by Player.
class QuickSlots {
public:
    Player* player;
    bool visible = false;

    explicit QuickSlots(Player* player) : player(player) {}
    void show() { visible = true; }
    void hide() { visible = false; }
    void grab(int column, int row) { (void)column, (void)row; }
    void update() {}
};
