// The pick-up of floor loot by the actors that walk onto it: a hero takes it, a looting
// monster eats it; and the hero's question whether it wears an item.
#include <algorithm>

#include "actors/AI.h"
#include "actors/Enemy.h"
#include "actors/Hero.h"
#include "actors/Item.h"
#include "player/Equipment.h"
#include "world/SpriteEntityManager.h"
#include "world/TileEntityManager.h"
#include "world/WorldAreas.h"
#include "world/WorldContext.h"
#include "world/WorldHud.h"
#include "world/WorldPlayer.h"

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
    for (const std::shared_ptr<Item>& item : lootAt(*manager, x, y)) {
        item->pickedUp = true;
        item->remove();
    }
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
