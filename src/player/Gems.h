#pragma once

class Player;

// The shown gem balance; the balance itself lives on the back end. Owned by Player.
class Gems {
public:
    Player* player;
    double amount = 0;

    explicit Gems(Player* player) : player(player) {}
    void update() {}
};
