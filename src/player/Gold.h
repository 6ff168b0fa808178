#pragma once

class Player;

// The player's gold and its HUD display with the drawer. Owned by Player.
class Gold {
public:
    Player* player;
    double amount = 0;
    bool unfolded = false;

    explicit Gold(Player* player) : player(player) {}
    // Refreshes the gold display.
    void update() {}
    void unfold() { unfolded = true; }
    void fold(bool force = false) {
        (void)force;
        unfolded = false;
    }
};
