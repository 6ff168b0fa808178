// The pick-up of floor loot by the actors that walk onto it: a hero takes it, a looting
// monster eats it; and the hero's question whether it wears an item.
#include <algorithm>

#include "actors/AI.h"
#include "actors/Enemy.h"
#include "actors/Hero.h"
#include "actors/Item.h"
#include "actors/LootRules.h"
#include "base/Observer.h"
#include "player/Equipment.h"
#include "world/LevelInfo.h"
#include "world/LevelManager.h"
#include "world/SpriteEntityManager.h"
#include "world/TileEntityManager.h"
#include "world/WorldAreas.h"
#include "world/WorldContext.h"
#include "world/WorldHud.h"
#include "world/WorldLoot.h"
#include "world/WorldParty.h"
#include "world/WorldRaid.h"

namespace {

constexpr double FOOD_HEAL_PERCENT = 25;
constexpr int FOOD_SLEEP = 20;

// The unpicked floor items on a cell, in arrival order; held for the caller's walk. An item
// on the floor list at the cell that never stood on it (its cell was not laid) counts too, so
// that nobody keeps walking to loot that cannot be taken.
std::vector<std::shared_ptr<Item>> lootAt(SpriteEntityManager& figures, int x, int y) {
    std::vector<std::shared_ptr<Item>> loot;
    if (TileEntity* cell = figures.world().tiles.getTileAt(x, y)) {
        for (const std::shared_ptr<SpriteEntity>& figure : cell->sprites) {
            auto item = std::dynamic_pointer_cast<Item>(figure);
            if (item && !item->pickedUp) loot.push_back(item);
        }
    }
    for (const std::shared_ptr<Actor>& figure : figures.items) {
        auto item = std::dynamic_pointer_cast<Item>(figure);
        if (item && !item->pickedUp && !item->onCell() && item->posX == x && item->posY == y)
            loot.push_back(item);
    }
    return loot;
}

}  // namespace

bool Hero::isWearing(const std::string& itemId) const {
    if (!equipment) return false;
    const auto& worn = equipment->wornIds;
    return std::find(worn.begin(), worn.end(), itemId) != worn.end();
}

void Hero::pickUpItemAt(int x, int y) {
    WorldContext& w = world();
    if (!w.tiles.getTileAt(x, y)) return;
    auto loot = lootAt(*manager, x, y);
    for (auto it = loot.rbegin(); it != loot.rend(); ++it) {
        Item& item = **it;
        if (item.pickedUp) continue;
        takeLoot(item);
    }
}

void Hero::takeLoot(Item& item) {
    WorldContext& w = world();
    const LevelInfo& info = *w.level.levelInfo;
    const nlohmann::json& record = item.data;
    std::string name = record.value("name", "");
    std::string type = record.value("type", "");
    int ascension = w.party.ascension();
    bool sold = false;
    if (name == "Gold") {
        double amount = LootRules::goldAmount(info.currentDungeonNumber, info.currentFloor, ascension,
                                              w.party.buffActive("gold"));
        w.loot.receiveGold(amount);
        w.loot.countRaidLoot(amount, 0);
    } else if (name == "Gem") {
        w.loot.grantGems(GEM_GRANT);
    } else {
        sold = !w.loot.shouldLoot(record) && ascension > 1 && info.currentDungeonId != "draco";
        if (sold) {
            w.loot.receiveGold(record.value("price", 0.0));
        } else {
            w.loot.addToBag(record);
            if (record.value("soulbound", false) && info.bossFloor)
                w.loot.clearBoss(info.currentDungeonNumber);
        }
        w.raid.addCounter("itemsLooted");
        w.loot.countRaidLoot(0, 1);
    }
    // Taking the food a boss put out enrages it (the boss leads the monster list).
    if ((name == "Meat" || name == "Apple") && info.bossFloor && !manager->enemies.empty()) {
        std::shared_ptr<Actor> first = manager->enemies.front();
        if (first) first->enrage();
    }
    if (type == "consumable")
        w.raid.gameEvent(Observer::EVENT_LOOT_CONSUMABLE);
    else if (type == "gem")
        w.raid.gameEvent(Observer::EVENT_LOOT_GEM);
    else if (type != "gold")
        w.raid.gameEvent(Observer::EVENT_LOOT_EQUIPMENT);
    if (record.value("id", "") == "usable_card") w.raid.gameEvent(Observer::EVENT_LOOT_AD);
    if (record.value("spectral", false))
        w.raid.gameEvent(Observer::EVENT_LOOT_SPECTRAL);
    else if (record.value("soulbound", false))
        w.raid.gameEvent(Observer::EVENT_LOOT_SOULBOUND);
    if (sold) {
        // A sold item leaves the floor at once and is never picked up afterwards.
        item.pickedUp = true;
        item.remove();
    } else {
        item.pickUp();
    }
    sleep = PICK_UP_SLEEP;
}

void Enemy::pickUpItemAt(int x, int y) {
    if (!hasModule("looter")) return;
    auto loot = lootAt(*manager, x, y);
    for (auto it = loot.rbegin(); it != loot.rend(); ++it) {
        heal(FOOD_HEAL_PERCENT, true);
        if (ai) ai->speak("MM.. FOOD!");
        (*it)->remove();
        sleep = FOOD_SLEEP;
    }
}
