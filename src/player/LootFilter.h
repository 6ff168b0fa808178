#pragma once

class Player;

// Which picked-up items the heroes keep, by type, rarity and level. Owned by Player.
class LootFilter {
public:
    Player* player;
    bool opened = false;

    explicit LootFilter(Player* player) : player(player) {}
    void close() { opened = false; }
    void update() {}
};
