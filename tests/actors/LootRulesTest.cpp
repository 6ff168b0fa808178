#include <gtest/gtest.h>

#include <cmath>

#include "actors/LootRules.h"

TEST(LootRules, goldGrowsWithFloorDungeonAndAscension) {
    struct Case {
        int dungeon, floor, ascension;
        bool goldBuff;
        double expected;
    };
    const Case cases[] = {
        {0, 1, 0, false, 1032},   // twice (500 + 16)
        {0, 1, 0, true, 2064},    // and twice again with the buff "gold"
        {1, 5, 1, false, 10400},  // twice (500 + 1500 + 25 * 16 * 8)
        {6, 2, 0, false, 2 * (500 + 4 * 16 * 343.0)},
        {9, 2, 0, false, 2 * (500 + 4 * 16 * 343.0)},  // the dragon keep counts as dungeon 6
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.dungeon) + "/" + std::to_string(c.floor) + "/" +
                     std::to_string(c.ascension));
        EXPECT_DOUBLE_EQ(LootRules::goldAmount(c.dungeon, c.floor, c.ascension, c.goldBuff), c.expected);
    }
}

TEST(LootRules, equipmentChanceByRarityAndAscension) {
    LootRules rules(nlohmann::json::object());
    struct Case {
        const char* rarity;
        int ascension;
        bool arena;
        double expected;
    };
    const Case cases[] = {
        {"common", 0, false, 0.75},
        {"common", 1, false, 0.188},
        {"common", 3, false, 0.242},
        {"legendary", 1, false, -0.0067},
        {"legendary", 2, false, -0.0267},
        {"legendary", 2, true, 0.75},  // the arena runs at ascension level 2
        {"epic", 0, false, 0.5769},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.rarity) + " at " + std::to_string(c.ascension));
        EXPECT_NEAR(rules.equipmentChance(c.rarity, c.ascension, 0, c.arena), c.expected, 5e-4);
    }
    // The wisdom's drop rate raises the chance before the ascension corrections.
    EXPECT_NEAR(rules.equipmentChance("common", 1, 10, false), 0.438 * 1.1 - 0.25, 1e-9);
    // A legendary monster at ascension 1 never drops gear in its ordinary roll.
    EXPECT_FALSE(rules.equipmentDrops(0, rules.equipmentChance("legendary", 1, 0, false), 1, 30));
}

TEST(LootRules, theFirstKillsOfARaidAtAscensionZeroAlwaysDrop) {
    LootRules rules(nlohmann::json{{"ConsumableDrop", 0.6}});
    for (int kills = 1; kills <= 6; ++kills) {
        SCOPED_TRACE(kills);
        EXPECT_EQ(rules.equipmentDrops(0.99, 0.75, 0, kills), kills < 5);
        EXPECT_EQ(rules.consumableDrops(0.99, 0, kills, false), kills < 2);
        EXPECT_FALSE(rules.equipmentDrops(0.99, 0.188, 1, kills));
    }
    EXPECT_FALSE(rules.consumableDrops(0, 0, 1, true));    // never while the quest "lootEquipment" runs
    EXPECT_TRUE(rules.consumableDrops(0.8, 0, 9, false));  // 0.8 - 0.15 - 0.065 < 0.6
    EXPECT_FALSE(rules.consumableDrops(0.9, 0, 9, false));
}

TEST(LootRules, bonusRollsAndGearLevels) {
    EXPECT_NEAR(LootRules::bonusChance(0.72, 0.085, 1), 0.0847, 1e-4);  // a soul from a giant at R1
    EXPECT_NEAR(LootRules::bonusChance(0.75, 0.065, 1), 0.1154, 1e-4);  // a rune
    EXPECT_NEAR(LootRules::bonusChance(0.75, 0.055, 1), 0.1364, 1e-4);  // a power item
    EXPECT_NEAR(LootRules::bonusChance(0.75, 0.055, 2), 0.0682, 1e-4);  // half at R2
    EXPECT_TRUE(std::isinf(LootRules::bonusChance(0.72, 0.085, 0)));
    EXPECT_EQ(LootRules::equipmentLevelBase(4, 0, 0, 0), 4);
    EXPECT_EQ(LootRules::equipmentLevelBase(4, 2, 1, 2), 8);
    EXPECT_EQ(LootRules::equipmentLevelBase(4, 1, 0, 3), 11);
    LootRules rules(nlohmann::json{{"EquipmentDrop", 0.6}, {"AscensionDropPenalty", 0.15}});
    EXPECT_TRUE(rules.bonusEquipmentDrops(0.8, 0, 0.1));  // 0.8 - 0.15 - 0.1 < 0.6
    EXPECT_FALSE(rules.bonusEquipmentDrops(0.8, 1, 0.1));
}
