#pragma once

#include <nlohmann/json.hpp>
#include <utility>

class Enemy;
class LootRules;

// A monster's loot roll at death: gold, a gear piece and a consumable of its family and
// rarity, the bonus drops of the champion, giant and combined variants, and the gold circle.
// Owned by its Enemy and reached through its death (dropLoot).
class EnemyLoot {
public:
    explicit EnemyLoot(Enemy& owner);

    // The roll; `raidKills` is the raid's monster counter with this death counted.
    void drop(int raidKills);
    // One Gold on each orthogonal neighbour that can be walked.
    void dropGoldCircle();

private:
    Enemy& enemy;

    // Floor loot of the record on a random walkable neighbour (or the own cell); its cell.
    std::pair<int, int> dropNear(const nlohmann::json& record);
    void dropAt(const nlohmann::json& record, std::pair<int, int> cell);
    // A gear row of the monster's family and rarity, levelled; null when there is none.
    nlohmann::json equipmentCandidate(int level);
    // A consumable row of the monster's family and rarity; null when there is none.
    nlohmann::json consumableCandidate();
    void variantBonus(const LootRules& rules, int ascension, int base);
    void combinedBonus(const LootRules& rules, int ascension, int base);
    // An items row by id; null when there is none.
    nlohmann::json itemById(const char* id) const;
};
