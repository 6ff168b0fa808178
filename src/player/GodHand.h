#pragma once

#include <optional>
#include <utility>

class Player;

// The player's tap power on the map: its charge, the last tapped cell and the targeting
// modes of the consumables that wait for a target. Owned by Player.
class GodHand {
public:
    Player* player;
    double currentCharge = 100;
    std::optional<std::pair<int, int>> lastClickedTile;
    int turboTapCount = 0;
    bool isSoulCharge = false;
    bool isSoulBound = false;
    bool isPowerChance = false;
    bool isPowerSteal = false;
    bool isPowerDamage = false;
    bool isMasterBox = false;
    bool isMonsterBox = false;

    explicit GodHand(Player* player) : player(player) {}
    void update() {}
};
