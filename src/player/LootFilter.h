#pragma once

#include "player/ItemRecord.h"

class Player;

// Which picked-up items the heroes keep, by type, rarity and level. Owned by Player.
class LootFilter {
public:
    Player* player;
    bool opened = false;

    explicit LootFilter(Player* player) : player(player) {}
    void close() { opened = false; }
    // Whether the heroes keep this item.
    bool shouldLoot(const ItemRecord& record) const {
        (void)record;
        return true;
    }
    void update() {}
};
