#pragma once

#include <nlohmann/json.hpp>
#include <string>

// The numbers of the loot: what a picked-up coin is worth, how likely a killed monster is
// to drop gear or a consumable, the bonus rolls of the strong variants and the level the
// dropped gear is raised to. Built from the main data's drop thresholds; pure arithmetic,
// so that the monster's loot roll and the hero's pick-up share it and tests can check it.
class LootRules {
public:
    // Dungeon numbers above this count as this one in the gold formula.
    static constexpr int GOLD_DUNGEON_CAP = 6;
    // The fixed base of the equipment chance.
    static constexpr double EQUIPMENT_BASE = 0.6;
    // At ascension level 0 the first kills of a raid always drop gear, and the very first
    // ones a consumable: while the raid's monster counter is below these.
    static constexpr int SURE_EQUIPMENT_KILLS = 5;
    static constexpr int SURE_CONSUMABLE_KILLS = 2;

    double goldDrop = 0.45;
    double equipmentDrop = 0.6;
    double consumableDrop = 0.6;
    double ascensionDropPenalty = 0.15;

    // Takes the thresholds "GoldDrop", "EquipmentDrop", "ConsumableDrop" and
    // "AscensionDropPenalty" of the main data; a missing one keeps its shipped value.
    explicit LootRules(const nlohmann::json& mainData);

    // A picked-up Gold: 500 + R²·1500 + F²·16·(D+1)³ with D capped, doubled by the coin
    // boost and doubled again while a hero has the buff "gold".
    static double goldAmount(int dungeon, int floor, int ascension, bool goldBuff);
    // The shift of every drop roll: -0.15 at ascension 0, else the penalty plus
    // min(0.43, R²·0.012).
    double dropShift(int ascension) const;
    // "uncommon" 1.15, "epic" 1.3, "legendary" 1.8, anything else 1.
    static double rarityFactor(const std::string& rarity);
    // The chance of an ordinary monster's gear drop (below 0 means never).
    double equipmentChance(const std::string& rarity, int ascension, double dropRateBonus, bool arena) const;
    // Whether the gear drops for the roll; the first kills at ascension 0 always drop.
    bool equipmentDrops(double roll, double chance, int ascension, int raidEnemies) const;
    // Whether the consumable drops for the roll (never while "lootEquipment" is active).
    bool consumableDrops(double roll, int ascension, int raidEnemies, bool lootEquipmentQuest) const;
    // The base level of dropped gear: monster level + polished rings + 2 per atom ring,
    // plus 2R above ascension 2.
    static int equipmentLevelBase(int monsterLevel, int polishedRings, int atomRings, int ascension);
    // A champion's or giant's (or combined monster's) bonus roll `base / (R·perLevel) / 100`;
    // unbounded at ascension 0, where the bonus always drops.
    static double bonusChance(double base, double perLevel, int ascension);
    // The bonus gear roll of the variants: roll + shift - `handicap` below EquipmentDrop.
    bool bonusEquipmentDrops(double roll, int ascension, double handicap) const;
};
