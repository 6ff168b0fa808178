// A monster's death: the event, the counters, the party's experience, the loot roll with
// the variants' bonus drops, and the beholder's eyeballs that come back in pairs.
#include <algorithm>
#include <cmath>

#include "actors/AI.h"
#include "actors/ActorStats.h"
#include "actors/Enemy.h"
#include "actors/Hero.h"
#include "actors/Item.h"
#include "actors/LootRules.h"
#include "actors/Message.h"
#include "base/Balance.h"
#include "base/Embed.h"
#include "base/Observer.h"
#include "base/Random.h"
#include "platform/engine/Container.h"
#include "world/LevelInfo.h"
#include "world/LevelManager.h"
#include "world/Room.h"
#include "world/SpriteEntityManager.h"
#include "world/TileEntity.h"
#include "world/TileEntityManager.h"
#include "world/WorldContext.h"
#include "world/WorldParty.h"
#include "world/WorldRaid.h"

namespace {

// How many of an item the active heroes wear in all, counted per slot.
int partyWearing(WorldParty& player, const std::string& itemId) {
    int total = 0;
    for (const auto& hero : player.partyHeroes())
        if (hero && hero->active) total += hero->isWearingTotal(itemId);
    return total;
}

}  // namespace

void Enemy::die(Actor* killer) {
    auto keepAlive = shared_from_this();
    WorldContext& w = world();
    Actor::die(killer);
    w.raid.gameEvent(Observer::EVENT_DEFEAT_ENEMY, data.value("id", ""));
    if (killer && killer->isHeroKind()) killer->conditionReached("kill");
    raidKills = w.raid.countRaidEnemy();
    dropLoot();
    if (w.state == WorldContext::STATE_DUNGEON) {
        double d = w.level.levelInfo->currentDungeonNumber;
        w.party.partyExperience(std::trunc((level * 0.5 + d * 1.5) * (d + 1)));
        w.raid.addCounter("enemiesKilled");
    }
    leaveList(manager->enemies);
    leaveRoom();
    LevelInfo& info = *w.level.levelInfo;
    if (info.lowestHealthEnemy().get() == this) info.currentLowestHealthEnemy.reset();
    if (data.value("id", "") == "eyeball") eyeballsReturn();
}

void Enemy::leaveRoom() {
    for (const auto& room : world().level.roomList) {
        auto& members = room->population;
        members.erase(std::remove_if(members.begin(), members.end(),
                                     [this](const std::weak_ptr<Actor>& member) {
                                         auto actor = member.lock();
                                         return !actor || actor.get() == this;
                                     }),
                      members.end());
    }
}

void Enemy::remove() {
    auto keepAlive = shared_from_this();
    Actor::remove();
    leaveRoom();
}

void Enemy::eyeballsReturn() {
    WorldContext& w = world();
    std::shared_ptr<Actor> beholder;
    for (const auto& monster : manager->enemies)
        if (monster && monster->data.value("id", "") == "eyes") beholder = monster;
    if (!beholder || manager->enemies.size() >= EYEBALL_CROWD) return;
    const nlohmann::json* row = w.data.bosses.findFirst({"id"}, {"eyeball"});
    if (!row) return;
    beholder->express(w.random.random() < 0.5 ? "HEE HEE HEE" : "MORE... MORE..!");
    double health = lifeMax * EYEBALL_GROWTH;
    for (int i = 0; i < 2; ++i) {
        auto eye = manager->make<Enemy>(*row, posX, posY);
        eye->data["health"] = health;
        eye->life = eye->lifeMax = health;
        eye->express("EYES");
    }
}

std::pair<int, int> Enemy::dropNear(const nlohmann::json& record) {
    TileEntityManager& tiles = world().tiles;
    std::vector<std::pair<int, int>> free;
    for (int column = -1; column <= 1; ++column)
        for (int row = -1; row <= 1; ++row) {
            if (column == 0 && row == 0) continue;
            TileEntity* cell = tiles.getTileAt(posX + column, posY + row);
            if (cell && cell->walkable) free.emplace_back(posX + column, posY + row);
        }
    std::pair<int, int> place{posX, posY};
    if (!free.empty()) place = *world().random.rndArray(free);
    dropAt(record, place);
    return place;
}

void Enemy::dropAt(const nlohmann::json& record, std::pair<int, int> cell) {
    manager->make<Item>(record, cell.first, cell.second);
}

nlohmann::json Enemy::equipmentCandidate(int level) {
    WorldContext& w = world();
    const nlohmann::json* row = w.data.items.findRandomWhere(
        {"dungeon", "rarity"}, {data.value("dungeon", ""), data.value("rarity", "")},
        [](const nlohmann::json& r) { return r.value("type", "") != "consumable"; }, w.random);
    if (!row) return nullptr;
    return Balance::itemLevelUp(*row, level, w.party.ascension());
}

void Enemy::dropLoot() {
    WorldContext& w = world();
    if (data.value("dungeon", "") == "spawn") return;
    LootRules rules(w.data.json);
    int r = w.party.ascension();
    int base = LootRules::equipmentLevelBase(level, partyWearing(w.party, "ring_black_onyx"),
                                             partyWearing(w.party, "ring_atom"), r);
    nlohmann::json equipment = equipmentCandidate(base + r * r);
    nlohmann::json consumable;
    if (const nlohmann::json* row = w.data.items.findRandom(
            {"dungeon", "rarity", "type"},
            {data.value("dungeon", ""), data.value("rarity", ""), "consumable"}, w.random)) {
        consumable = *row;
        if (consumable.value("id", "") == "usable_box") consumable["soulbound"] = true;
    }
    Random& random = w.random;
    if (random.random() < rules.goldDrop && !w.isArena) dropGold();
    double chance = rules.equipmentChance(data.value("rarity", ""), r, w.party.wisdom("dropRate"), w.isArena);
    // The raid's monster counter already counts this death.
    if (rules.equipmentDrops(random.random(), chance, r, raidKills) && !equipment.is_null())
        dropNear(equipment);
    if (rules.consumableDrops(random.random(), r, raidKills, w.party.questActive("lootEquipment")) &&
        !consumable.is_null())
        dropNear(consumable);
    if (champion || giant) variantBonus(rules, r, base);
    if (combined) combinedBonus(rules, r, base);
}

void Enemy::variantBonus(const LootRules& rules, int ascension, int base) {
    WorldContext& w = world();
    Random& random = w.random;
    int r = ascension;
    std::pair<int, int> cell{posX, posY};
    if (rules.bonusEquipmentDrops(random.random(), r, 0.1)) {
        nlohmann::json piece = equipmentCandidate(base + r * r + r);
        if (!piece.is_null()) cell = dropNear(piece);
    }
    dropGoldCircle();
    auto byId = [&w](const char* id) -> nlohmann::json {
        const nlohmann::json* row = w.data.items.findFirst({"id"}, {id});
        return row ? *row : nlohmann::json();
    };
    if (random.random() < LootRules::bonusChance(0.72, 0.085, r)) {
        nlohmann::json soul = byId("usable_soul");
        if (!soul.is_null()) {
            soul["soulbound"] = true;
            dropAt(soul, cell);
        }
    }
    if (random.random() < LootRules::bonusChance(0.75, 0.065, r)) {
        nlohmann::json rune = byId("usable_rune");
        if (!rune.is_null()) dropAt(rune, cell);
    }
    if (random.random() < LootRules::bonusChance(0.75, 0.055, r)) {
        double kind = random.random();
        nlohmann::json power = byId(kind < 0.333   ? "usable_powerChance"
                                    : kind < 0.666 ? "usable_powerSteal"
                                                   : "usable_powerDamage");
        if (!power.is_null()) dropAt(power, cell);
    }
}

void Enemy::combinedBonus(const LootRules& rules, int ascension, int base) {
    WorldContext& w = world();
    Random& random = w.random;
    int r = ascension;
    std::pair<int, int> cell{posX, posY};
    if (rules.bonusEquipmentDrops(random.random(), r, 0.2)) {
        nlohmann::json piece = equipmentCandidate(base + r * r + 5 * r);
        if (!piece.is_null()) cell = dropNear(piece);
    }
    if (random.random() < LootRules::bonusChance(0.72, 0.085, r))
        if (const nlohmann::json* soul = w.data.items.findFirst({"id"}, {"usable_soul"})) dropAt(*soul, cell);
    if (random.random() < LootRules::bonusChance(0.75, 0.05, r))
        if (const nlohmann::json* rune = w.data.items.findFirst({"id"}, {"usable_rune"})) dropAt(*rune, cell);
}

void Enemy::dropGoldCircle() {
    WorldContext& w = world();
    const nlohmann::json* gold = w.data.items.findFirst({"name"}, {"Gold"});
    if (!gold) return;
    const std::pair<int, int> sides[] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}};
    for (const auto& [dx, dy] : sides) {
        TileEntity* cell = w.tiles.getTileAt(posX + dx, posY + dy);
        if (cell && cell->walkable) dropAt(*gold, {posX + dx, posY + dy});
    }
}
