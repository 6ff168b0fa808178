#pragma once

#include <nlohmann/json.hpp>
#include <string>

class Hero;

// The loot and the bag as the world meets them: gold and gems given to the player, the raid's
// loot counters, the loot filter, the bag and quick slots the heroes take potions from, the
// items effects give, and the boss clear a soulbound pick-up records. Player implements it
// (through its world view); tests use a stand-in. Reached through WorldContext.
class WorldLoot {
public:
    virtual ~WorldLoot() = default;

    // Gold given to the player ("getGold", a negative amount spends), and the raid's gold and
    // item counters.
    virtual void receiveGold(double amount) = 0;
    virtual void countRaidLoot(double gold, int items) = 0;
    // Gems granted through the back end.
    virtual void grantGems(int amount) = 0;
    // Whether the loot filter keeps the record.
    virtual bool shouldLoot(const nlohmann::json& record) const = 0;
    // Gives the record to the player's bag (stacking consumables by name).
    virtual void addToBag(const nlohmann::json& record) = 0;
    // The bag's look-up by containment of the name (bag cells first, then the quick slots):
    // the record found, or null; `inQuickSlot` tells where it lies.
    virtual nlohmann::json* findInBag(const std::string& name, bool* inQuickSlot = nullptr) = 0;
    // Takes one unit of the record found by findInBag (the last unit empties its cell).
    virtual void useOneFromBag(nlohmann::json* record) = 0;
    // Uses the consumable of the quick-slot cell (column, row of the 2 x 2 grid) on the hero.
    virtual void useQuickSlot(int column, int row, Hero& hero) = 0;
    // One random levelled gear item into the bag.
    virtual void giveRandomItem() = 0;
    // One item of the items-table row with this id into the bag.
    virtual void giveItem(const std::string& itemId) = 0;
    // A soulbound item was picked up on the boss floor of the dungeon.
    virtual void clearBoss(int dungeonIndex) = 0;
};
