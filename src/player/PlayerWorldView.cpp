// The world's view of the player's side (WorldPlayer): what the cells, floors and figures
// read of the party and the panels, and what they report back.
#include <algorithm>
#include <any>
#include <cmath>

#include "actors/DPS.h"
#include "actors/Hero.h"
#include "app/Director.h"
#include "app/Game.h"
#include "base/Embed.h"
#include "base/Observer.h"
#include "base/PlayerStats.h"
#include "interface/QuestManager.h"
#include "interface/UI.h"
#include "player/AscendedWisdom.h"
#include "player/Beastmaster.h"
#include "player/GodHand.h"
#include "player/GodHandUI.h"
#include "player/Inventory.h"
#include "player/ItemUI.h"
#include "player/LootFilter.h"
#include "player/Player.h"
#include "player/QuickSlots.h"
#include "services/APIs.h"
#include "services/ArenaShowdown.h"
#include "services/Shop.h"
#include "services/WeeklyEvent.h"

// ---- the world's view of the player's side ----

double Player::wisdom(const std::string& key) const {
    if (!ascendedWisdom) return 0;
    auto it = ascendedWisdom->wisdom.find(key);
    return it == ascendedWisdom->wisdom.end() ? 0 : it->second;
}

void Player::recordMax(const std::string& counter, double value) {
    if (stats) stats->setValueMax(counter, value);
}

void Player::monsterDamaged(double amount) {
    if (dps) dps->currentSecondDamage += amount;
}

bool Player::eventModifier(const std::string& id) const {
    return weeklyEvent && weeklyEvent->hasModifier(id);
}

bool Player::questActive(const std::string& quest) const {
    return quests->isActive(quest);
}

bool Player::isGuest() const {
    return director->game->apis->isGuest;
}

void Player::recordEndlessFloor(int floor) {
    ascendedWisdom->updateRecord(floor);
}

std::optional<std::pair<int, int>> Player::hubTarget(bool heroActive) const {
    if (!targetPos || (targetRequireActive && !heroActive)) return std::nullopt;
    return targetPos;
}

void Player::hubTargetReached() {
    // Copied: the action may enter a dungeon or close the panel, which clears it.
    std::function<void()> action = targetFun;
    if (action) action();
}

std::optional<std::pair<int, int>> Player::handLastTouched() const {
    return godHand ? godHand->lastClickedTile : std::nullopt;
}

void Player::clearTarget() {
    targetPos.reset();
    targetFun = nullptr;
}

void Player::walkInHub(int column, int row, std::function<void()> arrive) {
    targetPos = std::make_pair(column, row);
    targetRequireActive = false;
    targetFun = std::move(arrive);
}

bool Player::keeperPanelOpen() const {
    return shop->opened || beastmaster->opened;
}

void Player::gameEvent(const std::string& type, const std::string& argument) {
    if (argument.empty())
        director->observer->event(type);
    else
        director->observer->event(type, EventArgs{std::any(argument)});
}

int Player::countRaidEnemy() {
    return static_cast<int>(++stats->raidEnemies);
}

void Player::addCounter(const std::string& label, double amount) {
    stats->addValue(label, amount);
}

void Player::partyExperience(double amount) {
    getExperience(static_cast<int>(std::trunc(amount)));
}

void Player::countRaidLoot(double goldAmount, int items) {
    stats->raidGold += goldAmount;
    stats->raidItems += items;
}

int Player::dungeonTimer() const {
    return director->timer;
}

void Player::startHandTarget(const std::string& flag) {
    GodHand& hand = *godHand;
    bool* target = flag == "isSoulCharge"    ? &hand.isSoulCharge
                   : flag == "isSoulBound"   ? &hand.isSoulBound
                   : flag == "isPowerChance" ? &hand.isPowerChance
                   : flag == "isPowerSteal"  ? &hand.isPowerSteal
                   : flag == "isPowerDamage" ? &hand.isPowerDamage
                   : flag == "isMasterBox"   ? &hand.isMasterBox
                   : flag == "isMonsterBox"  ? &hand.isMonsterBox
                                             : nullptr;
    if (target) *target = true;
}

void Player::openHubPanel(HubPanel panel) {
    switch (panel) {
        case HubPanel::Shop:
            return shop->open();
        case HubPanel::Beastmaster:
            return beastmaster->open();
        case HubPanel::WeeklyEvent:
            return weeklyEvent->open();
        case HubPanel::Arena:
            return arena->open();
    }
}

bool Player::holdsCaptureBox() const {
    return godHand->isMonsterBox || godHand->isMasterBox;
}

bool Player::capture(Enemy& monster) {
    if (godHand->isMonsterBox) {
        beastmaster->useMonsterBox(monster);
        return true;
    }
    if (godHand->isMasterBox) {
        beastmaster->useMasterBox(monster);
        return true;
    }
    return false;
}

void Player::handTouchTile(TileEntity& cell) {
    godHand->touchTile(cell);
}

void Player::handAt(int column, int row) {
    godHand->lastClickedTile = std::make_pair(column, row);
}

double Player::handLevel() const {
    return godHandUI->level;
}

double Player::handCharge() const {
    return godHand->currentCharge;
}

void Player::handLastHit() {
    godHand->lastHit();
}

void Player::closeInventory() {
    inventory->close();
}

void Player::giveRandomItem() {
    inventory->addRandomItemNerfed();
}

void Player::giveItem(const std::string& itemId) {
    if (const nlohmann::json* row = director->game->embed->items.findFirst({"id"}, {itemId}))
        inventory->add(ItemRecord(*row));
}

bool Player::shouldLoot(const nlohmann::json& record) const {
    return lootFilter->shouldLoot(ItemRecord(record));
}

void Player::addToBag(const nlohmann::json& record) {
    director->ui->suspendDrag();
    inventory->add(ItemRecord(record));
    director->ui->resumeDrag();
}

nlohmann::json* Player::findInBag(const std::string& name, bool* inQuickSlot) {
    std::shared_ptr<ItemUI> view = inventory->find(name);
    if (inQuickSlot) *inQuickSlot = view && view->type == ItemUI::QUICK_SLOT;
    return view ? &view->data.fields() : nullptr;
}

void Player::useOneFromBag(nlohmann::json* record) {
    std::shared_ptr<ItemUI> view;
    auto match = [&](int, int, const std::shared_ptr<ItemUI>& cell) {
        if (!view && cell && &cell->data.fields() == record) view = cell;
    };
    inventory->array.forEach(match);
    quickSlots->array.forEach(match);
    if (!view) return;
    director->ui->suspendDrag();
    int amount = view->data.amount();
    if (amount > 1) {
        view->data.setAmount(amount - 1);
    } else if (view->type == ItemUI::QUICK_SLOT) {
        quickSlots->remove(view->index.first, view->index.second);
    } else {
        inventory->remove(view->index.first, view->index.second);
    }
    director->ui->resumeDrag();
}

void Player::clearBoss(int dungeonIndex) {
    if (dungeonIndex < 0 || dungeonIndex >= BOSS_FLAGS) return;
    auto index = static_cast<std::size_t>(dungeonIndex);
    if (clearedBosses.size() <= index) clearedBosses.resize(index + 1, false);
    clearedBosses[index] = true;
}

void Player::grantGems(int amount) {
    director->game->apis->backendGrantGems(amount, GEM_PICKUP_REASON);
}

void Player::useQuickSlot(int column, int row, Hero& hero) {
    quickSlots->autoUseItem(column, row, hero);
}

void Player::releaseHero(const Hero& hero) {
    std::erase_if(heroes, [&hero](const std::shared_ptr<Hero>& each) { return each.get() == &hero; });
}

void Player::fetchFriendlyHero() {
    director->game->apis->backendLoadFriendlyHero();
}
