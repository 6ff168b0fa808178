/*
 * Rolls what a dying monster leaves on the floor and makes the Item entities for it. The entry is
 * drop: it works out one base level from the party's ascension and worn rings, draws a gear and a
 * consumable candidate, rolls for gold and for both candidates, then hands the same base to the
 * bonus rolls. Candidates travel as json values in which null means no matching row, so null is
 * tested before anything is dropped. The rolls share the world's Random, so their order decides
 * which number goes to which roll.
 */
#include "actors/EnemyLoot.h"

#include <vector>

#include "actors/ActorFinder.h"
#include "actors/Enemy.h"
#include "actors/Hero.h"
#include "actors/Item.h"
#include "actors/LootPickUp.h"
#include "actors/LootRules.h"
#include "base/Balance.h"
#include "base/Embed.h"
#include "base/Random.h"
#include "world/SpriteEntityManager.h"
#include "world/TileEntity.h"
#include "world/TileEntityManager.h"
#include "world/WorldContext.h"
#include "world/WorldParty.h"

namespace {

// How many of an item the active heroes wear in all, counted per slot.
int partyWearing(WorldParty& player, const std::string& itemId) {
    int total = 0;
    // Null and inactive heroes add nothing; two such rings on one active hero and one on another
    // make 3.
    for (const auto& hero : player.partyHeroes())
        if (hero && hero->active) total += hero->isWearingTotal(itemId);
    return total;
}

}  // namespace

EnemyLoot::EnemyLoot(Enemy& owner) : enemy(owner) {}

// The chosen cell is returned so that the bonus rolls can put their later items on the same spot.
std::pair<int, int> EnemyLoot::dropNear(const nlohmann::json& record) {
    const ActorFinder::Cell cell = enemy.finder->findDropCell();
    const std::pair<int, int> place{cell.x, cell.y};
    dropAt(record, place);
    return place;
}

void EnemyLoot::dropAt(const nlohmann::json& record, std::pair<int, int> cell) {
    enemy.manager->make<Item>(record, cell.first, cell.second);
}

nlohmann::json EnemyLoot::equipmentCandidate(int level) {
    WorldContext& w = enemy.world();
    const nlohmann::json& data = enemy.data;
    // Only the exact type "consumable" is turned away, so a row without a type counts as gear.
    const nlohmann::json* row = w.data.items.findRandomWhere(
        {"dungeon", "rarity"}, {data.value("dungeon", ""), data.value("rarity", "")},
        [](const nlohmann::json& r) { return r.value("type", "") != "consumable"; }, w.random);
    // The nullptr turns into a json null, which the callers test with is_null.
    if (!row) return nullptr;
    return Balance::itemLevelUp(*row, level, w.party.ascension());
}

nlohmann::json EnemyLoot::consumableCandidate() {
    WorldContext& w = enemy.world();
    const nlohmann::json& data = enemy.data;
    const nlohmann::json* row = w.data.items.findRandom(
        {"dungeon", "rarity", "type"}, {data.value("dungeon", ""), data.value("rarity", ""), "consumable"},
        w.random);
    if (!row) return nlohmann::json();
    // The mark goes on a copy, so the row in the item table stays as it was.
    nlohmann::json consumable = *row;
    if (consumable.value("id", "") == "usable_box") consumable["soulbound"] = true;
    return consumable;
}

void EnemyLoot::drop(int raidKills) {
    WorldContext& w = enemy.world();
    const nlohmann::json& data = enemy.data;
    if (data.value("dungeon", "") == "spawn") return;
    LootRules rules(w.data.json);
    int r = w.party.ascension();
    int base = LootRules::equipmentLevelBase(enemy.level, partyWearing(w.party, "ring_black_onyx"),
                                             partyWearing(w.party, "ring_atom"), r);
    // Both candidates are drawn before their chances are rolled, so the draws happen even when
    // nothing drops. The level grows with the square of the ascension: at 3 the piece is made for
    // base + 9.
    nlohmann::json equipment = equipmentCandidate(base + r * r);
    nlohmann::json consumable = consumableCandidate();
    Random& random = w.random;
    // The random number is taken before the arena test, so the arena uses up this roll as well.
    if (random.random() < rules.goldDrop && !w.isArena) enemy.dropGold();
    double chance = rules.equipmentChance(data.value("rarity", ""), r, w.party.wisdom("dropRate"), w.isArena);
    // The raid's monster counter already counts this death.
    if (rules.equipmentDrops(random.random(), chance, r, raidKills) && !equipment.is_null())
        dropNear(equipment);
    // Here and for the gear the null test follows the roll, so a missing candidate does not shift
    // the rolls after it.
    if (rules.consumableDrops(random.random(), r, raidKills, w.party.questActive("lootEquipment")) &&
        !consumable.is_null())
        dropNear(consumable);
    // A champion that is also a giant gets this bonus once; a monster that is combined as well
    // gets both bonuses.
    if (enemy.champion || enemy.giant) variantBonus(rules, r, base);
    if (enemy.combined) combinedBonus(rules, r, base);
}

nlohmann::json EnemyLoot::itemById(const char* id) const {
    const nlohmann::json* row = enemy.world().data.items.findFirst({"id"}, {id});
    return row ? *row : nlohmann::json();
}

void EnemyLoot::variantBonus(const LootRules& rules, int ascension, int base) {
    Random& random = enemy.world().random;
    int r = ascension;
    // Bonus items lie on the monster's own cell unless the bonus gear drops; then they join it on
    // its cell.
    std::pair<int, int> cell{enemy.posX, enemy.posY};
    if (rules.bonusEquipmentDrops(random.random(), r, 0.1)) {
        // At ascension 2 this is base + 6, against base + 4 for the ordinary piece.
        nlohmann::json piece = equipmentCandidate(base + r * r + r);
        if (!piece.is_null()) cell = dropNear(piece);
    }
    dropGoldCircle();
    if (random.random() < LootRules::bonusChance(0.72, 0.085, r)) {
        nlohmann::json soul = itemById("usable_soul");
        if (!soul.is_null()) {
            soul["soulbound"] = true;
            dropAt(soul, cell);
        }
    }
    if (random.random() < LootRules::bonusChance(0.75, 0.065, r)) {
        nlohmann::json rune = itemById("usable_rune");
        if (!rune.is_null()) dropAt(rune, cell);
    }
    if (random.random() < LootRules::bonusChance(0.75, 0.055, r)) {
        // A second roll picks the kind in near-equal thirds: 0.2 gives usable_powerChance, 0.5
        // usable_powerSteal and 0.9 usable_powerDamage.
        double kind = random.random();
        nlohmann::json power = itemById(kind < 0.333   ? "usable_powerChance"
                                        : kind < 0.666 ? "usable_powerSteal"
                                                       : "usable_powerDamage");
        if (!power.is_null()) dropAt(power, cell);
    }
}

void EnemyLoot::combinedBonus(const LootRules& rules, int ascension, int base) {
    WorldContext& w = enemy.world();
    Random& random = w.random;
    int r = ascension;
    std::pair<int, int> cell{enemy.posX, enemy.posY};
    if (rules.bonusEquipmentDrops(random.random(), r, 0.2)) {
        // The steepest of the three level formulas: at ascension 2 it gives base + 14.
        nlohmann::json piece = equipmentCandidate(base + r * r + 5 * r);
        if (!piece.is_null()) cell = dropNear(piece);
    }
    if (random.random() < LootRules::bonusChance(0.72, 0.085, r))
        if (const nlohmann::json* soul = w.data.items.findFirst({"id"}, {"usable_soul"})) dropAt(*soul, cell);
    if (random.random() < LootRules::bonusChance(0.75, 0.05, r))
        if (const nlohmann::json* rune = w.data.items.findFirst({"id"}, {"usable_rune"})) dropAt(*rune, cell);
}

void EnemyLoot::dropGoldCircle() {
    WorldContext& w = enemy.world();
    const nlohmann::json* gold = w.data.items.findFirst({"name"}, {"Gold"});
    if (!gold) return;
    const std::pair<int, int> sides[] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}};
    for (const auto& [dx, dy] : sides) {
        // A neighbour without a tile is skipped like a blocked one. For a monster at 5,5 the cells
        // tried are 4,5 then 6,5 then 5,4 then 5,6.
        TileEntity* cell = w.tiles.getTileAt(enemy.posX + dx, enemy.posY + dy);
        if (cell && cell->walkable) dropAt(*gold, {enemy.posX + dx, enemy.posY + dy});
    }
}
