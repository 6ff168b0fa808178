#pragma once

class Player;

// The raid summary shown in the hub after a raid. Owned by Player.
class Battlelog {
public:
    Player* player;
    bool hidden = true;

    explicit Battlelog(Player* player) : player(player) {}
    void show() { hidden = false; }
    void hide();
    void update() {}
};
