/*
 * Holds the arithmetic of loot: gold amounts, drop chances and equipment levels. The constructor
 * takes tuning numbers from the main data, and the drop tests compare a roll supplied by the
 * caller with them. dropShift is the shared ascension handicap: it is subtracted from a chance or
 * added to a roll, so a higher shift means fewer drops.
 */
#include "actors/LootRules.h"

#include <algorithm>
#include <limits>

namespace {

double numberOr(const nlohmann::json& data, const char* key, double fallback) {
    auto it = data.find(key);
    return it != data.end() && it->is_number() ? it->get<double>() : fallback;
}

}  // namespace

LootRules::LootRules(const nlohmann::json& mainData) {
    if (!mainData.is_object()) return;
    // Passing the current value as the fallback keeps the default when a key is missing or not a
    // number.
    goldDrop = numberOr(mainData, "GoldDrop", goldDrop);
    equipmentDrop = numberOr(mainData, "EquipmentDrop", equipmentDrop);
    consumableDrop = numberOr(mainData, "ConsumableDrop", consumableDrop);
    ascensionDropPenalty = numberOr(mainData, "AscensionDropPenalty", ascensionDropPenalty);
}

double LootRules::goldAmount(int dungeon, int floor, int ascension, bool goldBuff) {
    double d = std::min(dungeon, GOLD_DUNGEON_CAP) + 1.0;
    double r = ascension;
    double f = floor;
    // Dungeon 0, floor 1, ascension 0 gives 500 + 16 = 516, doubled to 1032, or 2064 with the
    // buff. Dungeons above the cap pay like the cap.
    double amount = 500 + r * r * 1500 + f * f * 16 * d * d * d;
    amount *= 2;
    if (goldBuff) amount *= 2;
    return amount;
}

double LootRules::dropShift(int ascension) const {
    if (ascension == 0) return -0.15;
    double r = ascension;
    // The growing part is 0.3 at ascension 5 and stops at 0.43 from 6 on. Ascension 0 returns
    // earlier and ignores the penalty.
    return ascensionDropPenalty + std::min(0.43, r * r * 0.012);
}

double LootRules::rarityFactor(const std::string& rarity) {
    if (rarity == "uncommon") return 1.15;
    if (rarity == "epic") return 1.3;
    if (rarity == "legendary") return 1.8;
    // Other rarities, including unknown ones, leave the chance undivided.
    return 1;
}

double LootRules::equipmentChance(const std::string& rarity, int ascension, double dropRateBonus,
                                  bool arena) const {
    double q = (EQUIPMENT_BASE - dropShift(ascension)) / rarityFactor(rarity);
    q += q * dropRateBonus / 100;
    // The arena replaces the chance before the ascension cuts, so it still falls to 0.75 at
    // ascension 1 or 2 and to 0.9 at 3. The result is not clamped to the range 0 to 1.
    if (arena) q = 1;
    if (ascension == 1 || ascension == 2) q -= 0.25;
    if (ascension == 3) q -= 0.1;
    return q;
}

bool LootRules::equipmentDrops(double roll, double chance, int ascension, int raidEnemies) const {
    return roll < chance || (ascension == 0 && raidEnemies < SURE_EQUIPMENT_KILLS);
}

bool LootRules::consumableDrops(double roll, int ascension, int raidEnemies, bool lootEquipmentQuest) const {
    // The quest check comes first, so it also blocks the sure early drops.
    if (lootEquipmentQuest) return false;
    return roll + dropShift(ascension) - 0.065 < consumableDrop ||
           (ascension == 0 && raidEnemies < SURE_CONSUMABLE_KILLS);
}

int LootRules::equipmentLevelBase(int monsterLevel, int polishedRings, int atomRings, int ascension) {
    // Monster level 10 with one polished ring, two atom rings and ascension 3 gives 10 + 1 + 4 + 6
    // = 21.
    return monsterLevel + polishedRings + 2 * atomRings + (ascension > 2 ? 2 * ascension : 0);
}

double LootRules::bonusChance(double base, double perLevel, int ascension) {
    // Returning infinity avoids dividing by zero, and any finite roll lies below it. At ascension
    // 3, base 30 and perLevel 2 give 0.05.
    if (ascension <= 0) return std::numeric_limits<double>::infinity();
    return base / (ascension * perLevel) / 100;
}

bool LootRules::bonusEquipmentDrops(double roll, int ascension, double handicap) const {
    // The handicap is taken off the roll, so a larger one makes the drop more likely.
    return roll + dropShift(ascension) - handicap < equipmentDrop;
}
