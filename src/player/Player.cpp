/*
 * Builds the player's parts and panels, runs their updates, and keeps the cleared bosses and the
 * player's saved fields. Objects that are given the player reach the others through it, so the
 * order in buildObjects counts: what is built later is still null to what is built earlier.
 * resetLevel and clearedBosses together give the dungeon to go on with, which load works out last.
 */
#include "player/Player.h"

#include <algorithm>
#include <cmath>

#include "actors/DPS.h"
#include "app/Director.h"
#include "app/Game.h"
#include "base/PlayerStats.h"
#include "interface/Battlelog.h"
#include "interface/MissionManager.h"
#include "interface/QuestManager.h"
#include "interface/UI.h"
#include "player/AscendedWisdom.h"
#include "player/Ascension.h"
#include "player/Beastmaster.h"
#include "player/Combinator.h"
#include "player/Gems.h"
#include "player/GodHand.h"
#include "player/GodHandUI.h"
#include "player/Gold.h"
#include "player/HeroPortraits.h"
#include "player/HubIcons.h"
#include "player/HubWalk.h"
#include "player/IdleRaid.h"
#include "player/Inventory.h"
#include "player/LootFilter.h"
#include "player/Party.h"
#include "player/PlayerWorldView.h"
#include "player/QuickSlots.h"
#include "player/RaidFlow.h"
#include "player/Roster.h"
#include "player/Wallet.h"
#include "services/APIs.h"
#include "services/AdOffer.h"
#include "services/ArenaShowdown.h"
#include "services/OfflineEarn.h"
#include "services/Shop.h"
#include "services/WeeklyEvent.h"

Player::Player(Director* director) : director(director) {
    // Panels read the director while they are built, as Party does for its images, so director is
    // set first.
    buildObjects();
}

// Defaulted here, where the types behind the unique_ptr members are complete; the header only
// declares them.
Player::~Player() = default;

void Player::buildObjects() {
    // The parts first: the panels may call them while they are built.
    rosterPart = std::make_unique<Roster>(*this);
    walletPart = std::make_unique<Wallet>(*this);
    portraitsPart = std::make_unique<HeroPortraits>(*this);
    hubIconsPart = std::make_unique<HubIcons>(*this);
    hubWalkPart = std::make_unique<HubWalk>();
    raidFlowPart = std::make_unique<RaidFlow>(*this);
    idleRaidPart = std::make_unique<IdleRaid>(*this);
    ascensionPart = std::make_unique<Ascension>(*this);
    worldViewPart = std::make_unique<PlayerWorldView>(*this);
    unlockedDungeons = UNLOCKED_DUNGEONS;
    goldPart = std::make_unique<Gold>(this);
    gemsPart = std::make_unique<Gems>(this);
    resetBosses();
    godHandUIPart = std::make_unique<GodHandUI>(this);
    godHandPart = std::make_unique<GodHand>(this);
    quickSlotsPart = std::make_unique<QuickSlots>(this);
    lootFilterPart = std::make_unique<LootFilter>(this);
    inventoryPart = std::make_unique<Inventory>(this);
    combinatorPart = std::make_unique<Combinator>(this);
    offlineEarnPart = std::make_unique<OfflineEarn>(this);
    battlelogPart = std::make_unique<Battlelog>(this);
    statsPart = std::make_unique<PlayerStats>(this);
    questsPart = std::make_unique<QuestManager>(this);
    // Takes the stats by reference, so statsPart has to be built by now.
    dpsPart = std::make_unique<DPS>(*statsPart);
    shopPart = std::make_unique<Shop>(this);
    beastmasterPart = std::make_unique<Beastmaster>(this);
    ascendedWisdomPart = std::make_unique<AscendedWisdom>(this);
    weeklyEventPart = std::make_unique<WeeklyEvent>(this);
    arenaPart = std::make_unique<ArenaShowdown>(this);
    // The editor exists from the start so that the hub and the panels may address it before
    // the save loader runs createParty.
    partyPart = std::make_unique<Party>(this);
}

void Player::renewParty() {
    // The old party takes its icon and panel off the display before the new one adds its own; a
    // plain assignment would build the new one first. The new party has no pictures until its
    // createHeroes runs.
    partyPart.reset();
    partyPart = std::make_unique<Party>(this);
}

void Player::closeAllUI() {
    beastmaster().close();
    // The party is null while renewParty replaces it. The bag is not closed here; Party::open does
    // that itself.
    if (partyPart) party().close();
    combinator().close();
    shop().close();
    lootFilter().close();
    ascendedWisdom().close();
    director->ui->adOffer->close();
    director->missionManager->close();
}

void Player::resize() {
    quickSlots().resize();
}

// ---- cleared bosses ----

int Player::getLastDungeonIndex() const {
    // Two dungeons per level, up to six: level 0 gives 2, level 1 gives 4, level 2 and above 6.
    // With all of them cleared the last one is returned, at level 0 index 1.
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
    // Also cuts the list back to six, so flags of later dungeons are dropped and bossCleared
    // answers false for them.
    clearedBosses.assign(MAIN_DUNGEONS, false);
}

void Player::clearBoss(int dungeonIndex) {
    if (dungeonIndex < 0 || dungeonIndex >= BOSS_FLAGS) return;
    auto index = static_cast<std::size_t>(dungeonIndex);
    // Clearing dungeon 8 on a list of six grows it to nine, with 6 and 7 uncleared.
    if (clearedBosses.size() <= index) clearedBosses.resize(index + 1, false);
    clearedBosses[index] = true;
}

// ---- lifecycle ----

void Player::generateId() {
    id = director->game->apis->userName();
}

void Player::resetData(bool force) {
    inventory().fillEmpty(force);
    quickSlots().fillEmpty(force);
    stats().reset();
    resetBosses();
    dps().record = 0;
    gold().amount = 25;
    gold().update();
    godHandUI().level = 1;
    godHandUI().setCost();
}

void Player::update(double passedTime) {
    idleRaidPart->update();
    raidFlowPart->update();
    // Counts update calls, not seconds; passedTime goes only to the stats below.
    if (director->state == Director::STATE_DUNGEON) stats().raidDuration += 1;
    gold().update();
    gems().update();
    godHand().update();
    godHandUI().update();
    offlineEarn().update();
    battlelog().update();
    inventory().update();
    quickSlots().update();
    lootFilter().update();
    combinator().update();
    if (partyPart) party().update();
    stats().update(passedTime);
    dps().update();
    shop().update();
    beastmaster().update();
    ascendedWisdom().update();
    weeklyEvent().update();
    arena().update();
}

void Player::save(nlohmann::json& record) const {
    // Of the heroes only their number is written here. load does not read dungeons, heroes or
    // lastDungeonIndex back.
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
    // Clamped before the cast, as casting a double outside the range of int is undefined: 7.9
    // gives 7, -3 gives 0, 1e12 gives the limit.
    return static_cast<int>(std::clamp(std::floor(value), 0.0, static_cast<double>(limit)));
}

}  // namespace

void Player::loadBosses(const nlohmann::json& list) {
    // Flags past the main dungeons belong to the later ones, one per dungeon number; a
    // short list leaves the rest uncleared, and flags past the last dungeon are not read.
    std::vector<bool> flags;
    for (const auto& flag : list) {
        if (flags.size() >= static_cast<std::size_t>(BOSS_FLAGS)) break;
        // An entry that is no boolean counts as uncleared but keeps its place: [true, 1, true]
        // becomes true, false, true and three more false.
        flags.push_back(flag.is_boolean() && flag.get<bool>());
    }
    if (flags.size() < MAIN_DUNGEONS) flags.resize(MAIN_DUNGEONS, false);
    clearedBosses = flags;
}

void Player::load(const nlohmann::json& record) {
    // From here on, a field that is missing or of the wrong type leaves the present value as it
    // is.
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
    // Comes last because it needs both the flags and the level: level 1 with the first three
    // bosses cleared gives 3.
    lastDungeonIndex = getLastDungeonIndex();
}
