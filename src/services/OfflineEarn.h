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
    // No earnings are computed yet, so no panel shows and the hub's door bubbles go up at once.
    void show();
    // Closing a shown panel puts up the door bubbles while fewer than two bubbles are alive.
    void hide();
    void update() {}
    // A watched video doubles the gold of the shown earnings; counted until the earnings pay.
    int doublings = 0;
    void doubleGold() { ++doublings; }
};
