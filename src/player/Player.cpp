#include "player/Player.h"

#include <algorithm>
#include <cmath>

#include "actors/AI.h"
#include "actors/ActorBuffs.h"
#include "actors/ActorStats.h"
#include "actors/DPS.h"
#include "actors/Enemy.h"
#include "actors/Equipment.h"
#include "actors/Hero.h"
#include "actors/Message.h"
#include "app/Camera.h"
#include "app/Director.h"
#include "app/Game.h"
#include "base/Balance.h"
#include "base/Embed.h"
#include "base/LayerManager.h"
#include "base/NumberText.h"
#include "base/Observer.h"
#include "base/PlayerStats.h"
#include "base/Random.h"
#include "base/Records.h"
#include "interface/Battlelog.h"
#include "interface/MissionManager.h"
#include "interface/Portrait.h"
#include "interface/QuestManager.h"
#include "interface/UI.h"
#include "platform/Platform.h"
#include "platform/engine/Container.h"
#include "platform/engine/Image.h"
#include "platform/runtime/Log.h"
#include "player/AscendedWisdom.h"
#include "player/Ascension.h"
#include "player/Beastmaster.h"
#include "player/Combinator.h"
#include "player/EquipmentPanel.h"
#include "player/Gems.h"
#include "player/GodHand.h"
#include "player/GodHandUI.h"
#include "player/Gold.h"
#include "player/IdleRaid.h"
#include "player/Inventory.h"
#include "player/ItemUI.h"
#include "player/LootFilter.h"
#include "player/Party.h"
#include "player/QuickSlots.h"
#include "player/RaidFlow.h"
#include "services/APIs.h"
#include "services/AdOffer.h"
#include "services/ArenaShowdown.h"
#include "services/OfflineEarn.h"
#include "services/Shop.h"
#include "services/WeeklyEvent.h"
#include "world/LevelInfo.h"
#include "world/LevelManager.h"
#include "world/SpriteEntityManager.h"
#include "world/WorldHud.h"

Player::Player(Director* director) : director(director) {
    buildObjects();
}

Player::~Player() = default;

void Player::buildObjects() {
    unlockedDungeons = UNLOCKED_DUNGEONS;
    gold = std::make_unique<Gold>(this);
    gems = std::make_unique<Gems>(this);
    resetBosses();
    godHandUI = std::make_unique<GodHandUI>(this);
    godHand = std::make_unique<GodHand>(this);
    quickSlots = std::make_unique<QuickSlots>(this);
    lootFilter = std::make_unique<LootFilter>(this);
    inventory = std::make_unique<Inventory>(this);
    combinator = std::make_unique<Combinator>(this);
    offlineEarn = std::make_unique<OfflineEarn>(this);
    battlelog = std::make_unique<Battlelog>(this);
    stats = std::make_unique<PlayerStats>(this);
    quests = std::make_unique<QuestManager>(this);
    dps = std::make_unique<DPS>(*stats);
    shop = std::make_unique<Shop>(this);
    beastmaster = std::make_unique<Beastmaster>(this);
    ascendedWisdom = std::make_unique<AscendedWisdom>(this);
    weeklyEvent = std::make_unique<WeeklyEvent>(this);
    arena = std::make_unique<ArenaShowdown>(this);
    // The editor exists from the start so that the hub and the panels may address it before
    // the save loader runs createParty.
    party = std::make_unique<Party>(this);
    raidFlow = std::make_unique<RaidFlow>(*this);
    idleRaid = std::make_unique<IdleRaid>(*this);
    ascent = std::make_unique<Ascension>(*this);
}

// ---- roster ----

Hero* Player::createHero(const std::string& heroId) {
    SpriteEntityManager& figures = *director->spriteManager;
    auto hero = std::dynamic_pointer_cast<Hero>(figures.add("hero", 0, 0, heroId));
    if (!hero) hero = figures.make<Hero>(nlohmann::json{{"id", heroId}}, 0, 0);
    hero->equipment->attach(std::make_unique<EquipmentPanel>(*this, *hero));
    heroes.push_back(hero);
    // Only the player's own heroes show a row; a summoned hero's portrait stays off the layers.
    if (auto* portrait = dynamic_cast<Portrait*>(hero->portrait.get())) portrait->place();
    return hero.get();
}

Hero* Player::getHero(const std::string& heroId) const {
    for (const auto& hero : heroes)
        if (hero->id == heroId) return hero.get();
    return nullptr;
}

void Player::createParty() {
    // A new editor takes the place of the one built before the heroes existed.
    party.reset();
    party = std::make_unique<Party>(this);
    party->createHeroes();
    orderHubIcons();
    updatePortraits();
}

void Player::orderHubIcons() {
    Game& game = *director->game;
    if (!game.layer) return;
    Container& layer = *game.layer->heroui;
    // With the bag open the other icons go beneath its panel (and the combinator's, which lies
    // directly beneath it), so every cell takes a press; its own icon stays over it.
    bool bagOpen = inventory && inventory->opened;
    const DisplayObject* floor = combinator && combinator->holder && combinator->holder->parent == &layer
                                     ? combinator->holder.get()
                                 : inventory ? inventory->panel.get()
                                             : nullptr;
    for (DisplayObject* icon : hubIcons()) {
        if (icon->parent != &layer) continue;
        if (!bagOpen || !floor || floor->parent != &layer || icon == inventory->icon.get()) {
            layer.setChildIndex(icon, layer.numChildren() - 1);
        } else if (layer.getChildIndex(icon) > layer.getChildIndex(floor)) {
            layer.setChildIndex(icon, layer.getChildIndex(floor));
        }
    }
}

void Player::placeFigure(Actor& figure, int column, int row, bool revive) {
    Random& utils = *director->game->random;
    figure.tick = static_cast<int>(utils.rndInt(0, 999));
    if (figure.ai) figure.ai->setState("init");
    figure.sleep = static_cast<int>(utils.rndInt(5, 25));
    if (figure.image) figure.image->visible = true;
    figure.addTo(column, row);
    // Without a cell there (no floor laid) the figure only remembers the position.
    if (!figure.onCell()) {
        figure.posX = column;
        figure.posY = row;
    }
    auto* hero = dynamic_cast<Hero*>(&figure);
    if (hero && hero->portrait) hero->portrait->setHeroPicture();
    if (revive) figure.revive();
}

void Player::deployHeroesAt(int column, int row, bool revive) {
    bool inHub = director->state == Director::STATE_HUB;
    LevelInfo& info = *director->levelManager->levelInfo;
    if (info.dungeonId() == "arena") {
        Hero* front = party ? party->heroAt(0, 0) : nullptr;
        if (front) placeFigure(*front, column, row, revive);
        if (party) {
            for (int slot : {1, 2})
                if (Hero* other = party->heroAt(slot, 0)) other->active = false;
        }
        updatePortraits();
    } else {
        auto partySide = director->spriteManager->heroes.snapshot();
        std::size_t limit = std::min(partySide.size(), static_cast<std::size_t>((resetLevel + 1) * 2));
        for (std::size_t i = 0; i < limit; ++i) {
            Actor& figure = *partySide[i];
            auto* hero = dynamic_cast<Hero*>(&figure);
            if (hero && !hero->active && !inHub) continue;
            placeFigure(figure, column, row, revive);
        }
        if (info.dungeonId() != "end") deployPets(column, row);
    }
    updatePortraits();
    director->game->camera->update();
    director->game->camera->setFrame();
}

void Player::deployPets(int column, int row) {
    SpriteEntityManager& figures = *director->spriteManager;
    for (const nlohmann::json& beast : beastmaster->activeBeasts()) {
        std::string monsterId = beast.value("id", "");
        if (monsterId.empty()) continue;
        std::shared_ptr<Actor> pet = figures.add("summon", column, row, monsterId);
        if (!pet) continue;
        pet->level = beast.value("level", 1);
        pet->sleep = 10;
        if (beast.contains("record")) pet->stats->loadData(beast["record"]);
        pet->life = pet->lifeMax = pet->stats->health;
    }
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
    Hero* const* picked = director->game->random->rndArray(living);
    return picked ? *picked : nullptr;
}

int Player::totalPolishedRings() const {
    int total = 0;
    for (const auto& hero : heroes)
        if (hero->active) total += hero->isWearingTotal("ring_black_onyx");
    return total;
}

int Player::totalAtomRings() const {
    int total = 0;
    for (const auto& hero : heroes)
        if (hero->active) total += hero->isWearingTotal("ring_atom");
    return total;
}

void Player::closeAllUI() {
    beastmaster->close();
    if (party) party->close();
    combinator->close();
    shop->close();
    lootFilter->close();
    ascendedWisdom->close();
    director->ui->adOffer->close();
    director->missionManager->close();
}

void Player::resize() {
    quickSlots->resize();
}

// ---- gold, experience, buffs ----

void Player::getGold(double amount) {
    if (std::isnan(amount)) return;
    gold->add(amount);
    Hero* hero = firstLivingHero();
    if (!hero || !hero->image) return;
    Message::make(director->world(), NumberText::ezNum(amount) + "$", hero->image->x + 6, hero->image->y - 20,
                  24, GOLD_TEXT_LIFE, GOLD_TEXT_COLOR);
}

void Player::getExperience(int amount) {
    for (auto& hero : heroes) {
        if (!hero->active) continue;
        hero->getExperience(amount);
        hero->checkLevelUp();
    }
    stats->raidExperience += amount;
}

void Player::getRewardItems(int count, int room) {
    static const char* TIERS[] = {"common", "uncommon", "epic", "legendary"};
    int tier = 0;
    while (count > 6 && tier < 3) {
        ++tier;
        count = static_cast<int>(std::floor(count * 0.45));
    }
    int surplus = count > room ? count - std::max(0, room) : 0;
    for (int i = 0; i < count - surplus; ++i)
        if (auto record = rewardItem(TIERS, tier)) inventory->add(ItemRecord(*record), false);
    if (surplus <= 0) return;
    if (auto record = rewardItem(TIERS, tier))
        getGold(ItemRecord(*record).numberOr("price", 0) * static_cast<double>(surplus));
}

std::optional<nlohmann::json> Player::rewardItem(const char* const* tiers, int tier) {
    Game& game = *director->game;
    std::string dungeon = director->dungeonField(getLastDungeonIndex(), "id");
    // Computed in doubles: the square of a high ascension level passes any int.
    double level = resetLevel;
    double bossFloor = director->levelManager->levelInfo->getBossFloor();
    const nlohmann::json* row = nullptr;
    // A tier the dungeon holds no rows of falls back to the tiers below it.
    for (int t = tier; t >= 0 && !row; --t)
        row = game.embed->items.findRandom({"dungeon", "rarity"}, {dungeon, tiers[t]}, *game.random);
    if (!row) {
        game.platform.log().line("REWARD SKIPPED: no " + std::string(tiers[tier]) + " item of " + dungeon);
        return std::nullopt;
    }
    if (row->value("type", "") == "consumable") return Records::clone(*row);
    double low = level * level + level + 1;
    double high = bossFloor + level * level + 2 * level;
    return Balance::itemLevelUp(*row, game.random->rndInt(low, std::max(low, high)), level);
}

void Player::conditionReached(const std::string& condition) {
    // Worn gear that uses a quick slot by itself does so through useQuickSlot.
    for (auto& hero : heroes) hero->conditionReached(condition);
}

void Player::addBuff(const std::string& name, double amount, int frames) {
    for (const auto& hero : heroes)
        if (hero && hero->active) hero->buffs->add(name, amount, frames);
}

bool Player::buffActive(const std::string& name) const {
    return std::any_of(heroes.begin(), heroes.end(),
                       [&](const auto& hero) { return hero && hero->buffs->isActive(name); });
}

// ---- raid flow, idle raiding, ascension ----

int Player::getLastDungeonIndex() const {
    int unlocked = (resetLevel + 1) * 2;
    int limit = std::min(unlocked, MAIN_DUNGEONS);
    for (int i = 0; i < limit; ++i) {
        if (!bossCleared(i)) return i;
    }
    return limit - 1;
}

bool Player::bossCleared(int dungeonIndex) const {
    return dungeonIndex >= 0 && dungeonIndex < static_cast<int>(clearedBosses.size()) &&
           clearedBosses[dungeonIndex];
}

void Player::resetBosses() {
    clearedBosses.assign(MAIN_DUNGEONS, false);
}

void Player::nextFloor() {
    raidFlow->nextFloor();
}

void Player::everybodyDead() {
    raidFlow->everybodyDead();
}

void Player::startIdle() {
    idleRaid->startIdle();
}

void Player::stopIdle() {
    idleRaid->stopIdle();
}

void Player::sayRandomTip() {
    idleRaid->sayRandomTip();
}

bool Player::endCompleted(std::function<void()> followUps) {
    return ascent->endCompleted(std::move(followUps));
}

void Player::raiseResetLevel() {
    ascent->raiseResetLevel();
}

void Player::sellAllEquipment() {
    ascent->sellAllEquipment();
}

void Player::justAscended() {
    ascent->justAscended();
}

bool Player::ascensionPending() const {
    return ascent->pending();
}

// ---- lifecycle ----

void Player::generateId() {
    id = director->game->apis->userName();
}

void Player::resetData(bool force) {
    inventory->fillEmpty(force);
    quickSlots->fillEmpty(force);
    stats->reset();
    resetBosses();
    dps->record = 0;
    gold->amount = 25;
    gold->update();
    godHandUI->level = 1;
    godHandUI->setCost();
}

void Player::arriveAtHubTarget() {
    std::function<void()> action = std::move(targetFun);
    targetFun = nullptr;
    targetPos.reset();
    if (action) action();
}

void Player::update(double passedTime) {
    idleRaid->update();
    raidFlow->update();
    if (director->state == Director::STATE_DUNGEON) stats->raidDuration += 1;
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
    if (party) party->update();
    stats->update(passedTime);
    dps->update();
    shop->update();
    beastmaster->update();
    ascendedWisdom->update();
    weeklyEvent->update();
    arena->update();
}

void Player::save(nlohmann::json& record) const {
    record["playerId"] = id;
    record["dungeons"] = unlockedDungeons;
    record["bosses"] = clearedBosses;
    record["heroes"] = heroes.size();
    record["ascendSoul"] = ascendSoul;
    record["lastItemUID"] = lastItemUID;
    record["lastDungeonIndex"] = lastDungeonIndex;
    record["reset"] = resetLevel;
    record["rewardEarned"] = gearEarned;
}

namespace {

// A saved whole number held within 0..limit; anything else keeps the fallback.
int savedCount(const nlohmann::json& record, const char* key, int fallback, int limit) {
    if (!record.contains(key) || !record[key].is_number()) return fallback;
    double value = record[key].get<double>();
    if (!std::isfinite(value)) return fallback;
    return static_cast<int>(std::clamp(std::floor(value), 0.0, static_cast<double>(limit)));
}

}  // namespace

void Player::loadBosses(const nlohmann::json& list) {
    // Flags past the main dungeons belong to the later ones, one per dungeon number; a
    // short list leaves the rest uncleared, and flags past the last dungeon are not read.
    std::vector<bool> flags;
    for (const auto& flag : list) {
        if (flags.size() >= static_cast<std::size_t>(BOSS_FLAGS)) break;
        flags.push_back(flag.is_boolean() && flag.get<bool>());
    }
    if (flags.size() < MAIN_DUNGEONS) flags.resize(MAIN_DUNGEONS, false);
    clearedBosses = flags;
}

void Player::load(const nlohmann::json& record) {
    if (!record.is_object()) return;
    if (record.contains("playerId") && record["playerId"].is_string())
        id = record["playerId"].get<std::string>();
    if (record.contains("bosses") && record["bosses"].is_array()) loadBosses(record["bosses"]);
    if (record.contains("ascendSoul") && record["ascendSoul"].is_boolean())
        ascendSoul = record["ascendSoul"].get<bool>();
    lastItemUID = savedCount(record, "lastItemUID", lastItemUID, 1'000'000'000);
    resetLevel = savedCount(record, "reset", resetLevel, MAX_ASCENSION);
    if (record.contains("rewardEarned") && record["rewardEarned"].is_number()) {
        double earned = record["rewardEarned"].get<double>();
        if (std::isfinite(earned)) gearEarned = earned;
    }
    if (record.contains("time") && record["time"].is_number()) {
        double time = record["time"].get<double>();
        if (std::isfinite(time)) lastSaveTime = time;
    }
    lastDungeonIndex = getLastDungeonIndex();
}
