#pragma once

class Player;

// The automatic selling of unwanted loot. Owned by Player.
class AutoSell {
public:
    Player* player;

    explicit AutoSell(Player* player) : player(player) {}
};
