#include "player/Player.h"

#include <algorithm>
#include <cmath>

#include "actors/ActorBuffs.h"
#include "actors/DPS.h"
#include "actors/Enemy.h"
#include "actors/Hero.h"
#include "frame/Camera.h"
#include "frame/Director.h"
#include "frame/Embed.h"
#include "frame/Game.h"
#include "frame/MyUtils.h"
#include "frame/Observer.h"
#include "frame/SoundManager.h"
#include "interface/Battlelog.h"
#include "interface/Portrait.h"
#include "interface/QuestManager.h"
#include "player/AscendedWisdom.h"
#include "player/AutoSell.h"
#include "player/Beastmaster.h"
#include "player/Combinator.h"
#include "player/Gems.h"
#include "player/GodHand.h"
#include "player/GodHandUI.h"
#include "player/Gold.h"
#include "player/Inventory.h"
#include "player/LootFilter.h"
#include "player/Party.h"
#include "player/PlayerStats.h"
#include "player/QuickSlots.h"
#include "services/APIs.h"
#include "services/ArenaShowdown.h"
#include "services/OfflineEarn.h"
#include "services/SaveData.h"
#include "services/Shop.h"
#include "services/WeeklyEvent.h"
#include "world/LevelInfo.h"
#include "world/LevelManager.h"
#include "world/SpriteEntityManager.h"

Player::Player(Director* director) : director(director) {
    buildObjects();
}

Player::~Player() = default;

void Player::buildObjects() {
    gold = std::make_unique<Gold>(this);
    gems = std::make_unique<Gems>(this);
    godHandUI = std::make_unique<GodHandUI>(this);
    godHand = std::make_unique<GodHand>(this);
    quickSlots = std::make_unique<QuickSlots>(this);
    lootFilter = std::make_unique<LootFilter>(this);
    autoSell = std::make_unique<AutoSell>(this);
    inventory = std::make_unique<Inventory>(this);
    combinator = std::make_unique<Combinator>(this);
    offlineEarn = std::make_unique<OfflineEarn>(this);
    battlelog = std::make_unique<Battlelog>(this);
    stats = std::make_unique<PlayerStats>(this);
    quests = std::make_unique<QuestManager>(this);
    dps = std::make_unique<DPS>(this);
    shop = std::make_unique<Shop>(this);
    beastmaster = std::make_unique<Beastmaster>(this);
    ascendedWisdom = std::make_unique<AscendedWisdom>(this);
    weeklyEvent = std::make_unique<WeeklyEvent>(this);
    arena = std::make_unique<ArenaShowdown>(this);
    party = std::make_unique<Party>(this);
}

Hero* Player::createHero(const std::string& heroId) {
    SpriteEntityManager& figures = *director->spriteManager;
    auto hero = std::dynamic_pointer_cast<Hero>(figures.add("hero", 0, 0, heroId));
    if (!hero) hero = figures.make<Hero>(nlohmann::json{{"id", heroId}}, 0, 0);
    hero->player = this;
    heroes.push_back(hero);
    // Only the player's own heroes show a row; a summoned hero's portrait stays off the layers.
    if (auto* portrait = dynamic_cast<Portrait*>(hero->portrait.get())) portrait->place();
    return hero.get();
}

void Player::deployHeroesAt(int column, int row, bool revive) {
    bool inHub = director->state == Director::STATE_HUB;
    auto partySide = director->spriteManager->heroes.snapshot();
    std::size_t limit = std::min(partySide.size(), static_cast<std::size_t>((resetLevel + 1) * 2));
    for (std::size_t i = 0; i < limit; ++i) {
        auto* hero = dynamic_cast<Hero*>(partySide[i].get());
        if (!hero || (!hero->active && !inHub)) continue;
        hero->addTo(column, row);
        // Without a cell there (no floor laid) the hero only remembers the position.
        if (!hero->onCell()) {
            hero->posX = column;
            hero->posY = row;
        }
        if (revive) hero->revive();
        hero->portrait->setHeroPicture();
    }
    updatePortraits();
    director->game->camera->update();
    director->game->camera->setFrame();
}

void Player::healHeroes() {
    for (auto& hero : heroes) {
        hero->revive();
        hero->life = hero->lifeMax;
    }
}

Hero* Player::firstLivingHero() const {
    for (auto& hero : heroes) {
        if (hero->active && !hero->dead) return hero.get();
    }
    return nullptr;
}

Hero* Player::firstDeadHero() const {
    for (auto& hero : heroes) {
        if (hero->active && hero->dead) return hero.get();
    }
    return nullptr;
}

Hero* Player::fastestHero() const {
    Hero* fastest = nullptr;
    for (auto& hero : heroes) {
        if (!hero->active || hero->dead) continue;
        if (!fastest || hero->moveSpeed > fastest->moveSpeed) fastest = hero.get();
    }
    return fastest;
}

Hero* Player::randomLivingHero() const {
    std::vector<Hero*> living;
    for (auto& hero : heroes) {
        if (hero->active && !hero->dead) living.push_back(hero.get());
    }
    Hero* const* picked = director->game->utils->rndArray(living);
    return picked ? *picked : nullptr;
}

void Player::getGold(double amount) {
    if (std::isnan(amount)) return;
    gold->amount += amount;
}

void Player::conditionReached(const std::string& condition) {
    for (auto& hero : heroes) hero->conditionReached(condition);
}

int Player::getLastDungeonIndex() const {
    int limit = std::min(static_cast<int>(clearedBosses.size()), (resetLevel + 1) * 2);
    for (int i = 0; i < limit; ++i) {
        if (!clearedBosses[i]) return i;
    }
    return std::max(0, limit - 1);
}

void Player::arriveAtHubTarget() {
    std::function<void()> action = std::move(targetFun);
    targetFun = nullptr;
    targetPos.reset();
    if (action) action();
}

bool Player::bossCleared(int dungeonIndex) const {
    return dungeonIndex >= 0 && dungeonIndex < static_cast<int>(clearedBosses.size()) &&
           clearedBosses[dungeonIndex];
}

void Player::stopIdle() {
    if (!isIdle) return;
    isIdle = false;
    if (Hero* hero = fastestHero()) hero->say("Oh! You are back,*Welcome!");
}

void Player::nextFloor() {
    if (goingNext) return;
    director->delayClock->delayedCall(3, [this] {
        if (goingNext) director->nextFloor();
    });
    director->tick = 0;
    playNextFloorTrack();
    goingNext = true;
}

void Player::playNextFloorTrack() {
    LevelInfo& info = *director->levelManager->levelInfo;
    int floor = info.currentFloor;
    if (floor % 2 == 0 || info.bossFloor || floor + 1 == info.getBossFloor()) return;
    director->game->soundManager->play("game" + std::to_string(info.currentDungeonNumber + 1) + "_" +
                                       std::to_string((floor / 2) % 2 + 1));
}

void Player::addBuff(const std::string& name, double amount, int frames) {
    for (const auto& hero : heroes)
        if (hero && hero->active) hero->buffs->add(name, amount, frames);
}

bool Player::buffActive(const std::string& name) const {
    return std::any_of(heroes.begin(), heroes.end(),
                       [&](const auto& hero) { return hero && hero->buffs->isActive(name); });
}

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

void Player::everybodyDead() {
    if (wipeHandled || goingNext) return;
    wipeHandled = true;
    goingNext = true;
    director->game->soundManager->stop(true);
    director->savedata->save();
    director->delayClock->delayedCall(3, [this] {
        // A wipe in the Sanctuary still ascends, unless the party was invading.
        bool inSanctuary = director->levelManager->levelInfo->dungeonId() == "end";
        if (inSanctuary && !director->isInvading) {
            endCompleted();
            EventArgs args{resetLevel};
            director->observer->event(Observer::EVENT_ASCEND, args);
        }
        director->goBase();
    });
}

void Player::endCompleted() {
    combinator->close();
    resetLevel += 1;
    clearedBosses = std::vector<bool>(6, false);
    director->savedata->save();
}

void Player::update(double passedTime) {
    (void)passedTime;
    if (!goingNext) wipeHandled = false;
    gold->update();
    gems->update();
    godHand->update();
    godHandUI->update();
    offlineEarn->update();
    battlelog->update();
    inventory->update();
    quickSlots->update();
    lootFilter->update();
    combinator->update();
    party->update();
    stats->update();
    dps->update();
    shop->update();
    beastmaster->update();
    ascendedWisdom->update();
    weeklyEvent->update();
    arena->update();
}

// ---- the world's view of the player's side ----

bool Player::questActive(const std::string& quest) const {
    return quests->isActive(quest);
}

bool Player::isGuest() const {
    return director->game->apis->isGuest;
}

void Player::recordEndlessFloor(int floor) {
    ascendedWisdom->record = std::max(ascendedWisdom->record, floor);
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
    // No hero walks in the hub yet: the party arrives at once.
    arriveAtHubTarget();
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

void Player::startHandTarget(const std::string& flag) {
    GodHand& hand = *godHand;
    for (auto [name, field] :
         {std::pair{"isSoulCharge", &hand.isSoulCharge}, std::pair{"isSoulBound", &hand.isSoulBound},
          std::pair{"isPowerChance", &hand.isPowerChance}, std::pair{"isPowerSteal", &hand.isPowerSteal},
          std::pair{"isPowerDamage", &hand.isPowerDamage}, std::pair{"isMasterBox", &hand.isMasterBox},
          std::pair{"isMonsterBox", &hand.isMonsterBox}})
        if (flag == name) *field = true;
}
