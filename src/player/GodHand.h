#pragma once

#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "base/ItemRecord.h"

class Player;
class TileEntity;
class SpriteEntity;

// The player's tap on the map: it heals wounded party heroes and hits the monster side on the
// tapped cell and the square of radius 5 around it. Every figure it acts on spends part of a
// charge that scales each heal and hit and recovers during raids; while the tap-upgrades
// option is on the hand also taps by itself on the fastest hero's cell. It also holds the
// targeting flags of the consumables that wait for the player to pick an item or a monster.
// Owned by Player for the whole run; only the tap-power level (GodHandUI) is saved.
class GodHand {
public:
    // A tap below this charge does nothing.
    static constexpr double MIN_CHARGE = 80;
    // The automatic tap needs a charge above this.
    static constexpr double AUTO_TAP_CHARGE = 90;
    static constexpr int REACH = 5;
    static constexpr double SPEND_SHARE = 0.35;
    static constexpr double CHARGE_FLOOR = 30;
    static constexpr double SPEND_COOLDOWN = 6;

    Player* player;
    // In percent; no ceiling: the part above 100 is the overcharge.
    double currentCharge = 100;
    double chargeCooldown = 0;
    // The cell the hand last reached, or none.
    std::optional<std::pair<int, int>> lastClickedTile;
    // Counted by the root's tap; nothing reads it.
    int turboTapCount = 0;
    bool isSoulCharge = false;
    bool isSoulBound = false;
    bool isPowerChance = false;
    bool isPowerSteal = false;
    bool isPowerDamage = false;
    bool isMasterBox = false;
    bool isMonsterBox = false;
    // One unit of the consumable that set an item target mode, given back when the mode is
    // called off.
    std::optional<ItemRecord> pendingConsumable;

    explicit GodHand(Player* player) : player(player) {}

    // One tap on a cell: the figures on it, then those of the square around it, column by
    // column; each figure acted on spends charge.
    void touchTile(TileEntity& cell);
    // A tap killed an already hurt monster: the charge grows by half.
    void lastHit() { currentCharge *= 1.5; }
    // The charge loses 35 % (never below 30) and the cool-down starts again.
    void spendCharge();
    // One frame of recovery, only during a raid that is not frozen for good.
    void recharge();
    // Once a frame in every state: recharge, then the automatic tap.
    void update();

    // Whether one of the five item target modes is waiting for a record.
    bool waitsForItem() const;
    // Calls off a pending item target mode: the flag clears, the prompt goes, the state
    // returns and the consumable used for it comes back to the bag. False when none waits.
    bool cancelItemTarget();

private:
    // The figures of the cell being tapped, copied for the tap; kept between frames so the
    // copy takes no memory of its own.
    std::vector<std::shared_ptr<SpriteEntity>> standing;
    void autoTap();
};
