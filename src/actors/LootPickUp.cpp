/*
 * Settles what happens to loot on a cell when a hero or a looting monster steps there. Both paths
 * collect the items through lootAt and walk them backwards; heroTakes then pays out, bags or sells
 * each item, raises the matching raid events and removes it from the floor.
 */
#include "actors/LootPickUp.h"

#include "actors/AI.h"
#include "actors/Enemy.h"
#include "actors/Hero.h"
#include "actors/Item.h"
#include "actors/LootRules.h"
#include "base/Observer.h"
#include "world/LevelInfo.h"
#include "world/LevelManager.h"
#include "world/SpriteEntityManager.h"
#include "world/TileEntityManager.h"
#include "world/WorldContext.h"
#include "world/WorldLoot.h"
#include "world/WorldParty.h"
#include "world/WorldRaid.h"

std::vector<std::shared_ptr<Item>> LootPickUp::lootAt(SpriteEntityManager& figures, int x, int y) {
    std::vector<std::shared_ptr<Item>> loot;
    // Without a tile here only the floor list below is searched.
    if (TileEntity* cell = figures.world().tiles.getTileAt(x, y)) {
        for (const std::shared_ptr<SpriteEntity>& figure : cell->sprites) {
            auto item = std::dynamic_pointer_cast<Item>(figure);
            if (item && !item->pickedUp) loot.push_back(item);
        }
    }
    for (const std::shared_ptr<Actor>& figure : figures.items) {
        auto item = std::dynamic_pointer_cast<Item>(figure);
        // The onCell test keeps an item already found among the cell's sprites from being added
        // twice.
        if (item && !item->pickedUp && !item->onCell() && item->posX == x && item->posY == y)
            loot.push_back(item);
    }
    return loot;
}

void LootPickUp::heroPicksUp(Hero& hero, int x, int y) {
    if (!hero.world().tiles.getTileAt(x, y)) return;
    // The vector is a separate copy that shares ownership, so items can leave the cell and the
    // floor list during the walk without upsetting the iteration or being destroyed.
    auto loot = lootAt(*hero.manager, x, y);
    for (auto it = loot.rbegin(); it != loot.rend(); ++it) {
        Item& item = **it;
        // Checked again because taking an earlier item may have changed this one since the list
        // was made.
        if (item.pickedUp) continue;
        heroTakes(hero, item);
    }
}

void LootPickUp::heroTakes(Hero& hero, Item& item) {
    WorldContext& w = hero.world();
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
        w.loot.grantGems(Hero::GEM_GRANT);
    } else {
        // Selling needs all three: the filter rejects the item, ascension is at least 2 and the
        // dungeon is not "draco". Otherwise even rejected loot goes to the bag.
        sold = !w.loot.shouldLoot(record) && ascension > 1 && info.currentDungeonId != "draco";
        if (sold) {
            // An item without a price sells for 0 gold.
            w.loot.receiveGold(record.value("price", 0.0));
        } else {
            w.loot.addToBag(record);
            // Only a bagged soulbound item on a boss floor clears the boss; a sold one does not
            // reach this step.
            if (record.value("soulbound", false) && info.bossFloor)
                w.loot.clearBoss(info.currentDungeonNumber);
        }
        // Sold and bagged items both count as looted, while gold and gems do not.
        w.raid.addCounter("itemsLooted");
        w.loot.countRaidLoot(0, 1);
    }
    // Taking the food a boss put out enrages it (the boss leads the monster list).
    SpriteEntityManager& figures = *hero.manager;
    if ((name == "Meat" || name == "Apple") && info.bossFloor && !figures.enemies.empty()) {
        std::shared_ptr<Actor> first = figures.enemies.front();
        if (first) first->enrage();
    }
    if (type == "consumable")
        w.raid.gameEvent(Observer::EVENT_LOOT_CONSUMABLE);
    else if (type == "gem")
        w.raid.gameEvent(Observer::EVENT_LOOT_GEM);
    else if (type != "gold")
        w.raid.gameEvent(Observer::EVENT_LOOT_EQUIPMENT);
    if (record.value("id", "") == "usable_card") w.raid.gameEvent(Observer::EVENT_LOOT_AD);
    // Spectral goes first, so an item with both marks raises only the spectral event.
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
    // The pause is set, not added, so a pile of three items holds the hero no longer than one.
    hero.sleep = Hero::PICK_UP_SLEEP;
}

void LootPickUp::monsterEats(Enemy& monster, int x, int y) {
    if (!monster.hasModule("looter")) return;
    auto loot = lootAt(*monster.manager, x, y);
    for (auto it = loot.rbegin(); it != loot.rend(); ++it) {
        // Healing is per item, so three items heal 25 percent three times, while the sleep below
        // stays at 20.
        monster.heal(FOOD_HEAL_PERCENT, true);
        if (monster.ai) monster.ai->speak("MM.. FOOD!");
        (*it)->remove();
        monster.sleep = FOOD_SLEEP;
    }
}
