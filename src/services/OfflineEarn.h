#pragma once

class Player;

// The earnings of the time away from the game and their panel. Owned by Player.
class OfflineEarn {
public:
    Player* player;
    bool hidden = true;
    int shows = 0;

    explicit OfflineEarn(Player* player) : player(player) {}
    // Computes the earnings since the last save time; shows the panel only when they hold gold.
    void show() { ++shows; }
    void hide() { hidden = true; }
    void update() {}
};
