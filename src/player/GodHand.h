#pragma once

#include <optional>
#include <utility>

class Player;
class TileEntity;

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

    // The cells around a tapped cell that the hand reaches, whatever the charge.
    static constexpr int REACH = 5;
    static constexpr double MIN_CHARGE = 80;
    // Frames the recharge waits after a hit.
    int rechargePause = 0;

    explicit GodHand(Player* player) : player(player) {}
    void update() {}
    // With enough charge: the figures on the cell and on the square around it take the tap;
    // every figure it acts on costs 35% of the charge, never below 30.
    void touchTile(TileEntity& cell);
    // A tap kill of a wounded monster: the charge grows by half.
    void lastHit();
};
