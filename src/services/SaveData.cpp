#include "services/SaveData.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "actors/DPS.h"
#include "actors/Hero.h"
#include "frame/Director.h"
#include "frame/Game.h"
#include "frame/Observer.h"
#include "frame/Settings.h"
#include "interface/MissionManager.h"
#include "interface/QuestManager.h"
#include "platform/Platform.h"
#include "platform/clock/Clock.h"
#include "platform/runtime/Log.h"
#include "platform/storage/Storage.h"
#include "player/AscendedWisdom.h"
#include "player/Ascension.h"
#include "player/Beastmaster.h"
#include "player/Combinator.h"
#include "player/Equipment.h"
#include "player/Gems.h"
#include "player/GodHandUI.h"
#include "player/Gold.h"
#include "player/Inventory.h"
#include "player/Party.h"
#include "player/Player.h"
#include "player/PlayerStats.h"
#include "player/QuickSlots.h"
#include "services/APIs.h"
#include "services/ArenaShowdown.h"
#include "services/CloudRecord.h"

namespace {

struct Option {
    const char* key;
    bool Settings::*field;
};

constexpr Option OPTIONS[] = {
    {"zoom", &Settings::zoom},
    {"soundEnabled", &Settings::soundEnabled},
    {"musicEnabled", &Settings::musicEnabled},
    {"inventoryPause", &Settings::inventoryPause},
    {"screenshake", &Settings::screenshake},
    {"screenflash", &Settings::screenflash},
    {"enableGp", &Settings::godPowers},
    {"enableTu", &Settings::tapUpgrades},
};

}  // namespace

void SaveData::makeHeroes() {
    Player& player = *director->player;
    if (!player.heroes.empty()) return;
    for (const char* id : Player::HERO_IDS) player.createHero(id);
}

void SaveData::load() {
    makeHeroes();
    // Nothing the load does (equipping the saved gear, filling the quick slots, laying out
    // the party) is news.
    Observer& bus = *director->observer;
    bool wasMuted = bus.muted;
    bus.muted = true;
    const nlohmann::json saved = director->game->platform.storage().read(RECORD_NAME);
    apply(saved);
    loadParty(saved);
    bus.muted = wasMuted;
    director->missionManager->load();
}

// The party editor is built once the heroes and the ascension level stand; a new game keeps
// its default layout (the warrior and the healer fight).
void SaveData::loadParty(const nlohmann::json& saved) {
    Player& player = *director->player;
    player.createParty();
    if (saved.is_object() && saved.contains("party") && saved["party"].is_string())
        player.party->load(saved["party"].get<std::string>());
}

namespace {

// A saved whole number held to 0..MAX_LEVEL before it becomes an int.
int savedLevel(const nlohmann::json& value) {
    if (value.is_number_unsigned())
        return static_cast<int>(std::min<uint64_t>(value.get<uint64_t>(), SaveData::MAX_LEVEL));
    return static_cast<int>(std::clamp<int64_t>(value.get<int64_t>(), 0, SaveData::MAX_LEVEL));
}

// A saved amount: a number that is not finite or below zero counts as none.
double savedAmount(const nlohmann::json& value) {
    double amount = value.get<double>();
    return std::isfinite(amount) && amount > 0 ? amount : 0;
}

}  // namespace

void SaveData::apply(const nlohmann::json& saved) {
    if (!saved.is_object()) return;
    Settings& settings = *director->game->settings;
    for (const Option& option : OPTIONS) {
        if (saved.contains(option.key) && saved[option.key].is_boolean()) {
            settings.*option.field = saved[option.key].get<bool>();
        }
    }
    Player& player = *director->player;
    if (saved.contains("gold")) player.gold->load(saved["gold"]);
    if (saved.contains("stats")) player.stats->load(saved["stats"]);
    // Saves of the first builds kept the level under "resetLevel".
    if (!saved.contains("reset") && saved.contains("resetLevel") && saved["resetLevel"].is_number_integer()) {
        player.resetLevel = savedLevel(saved["resetLevel"]);
    }
    player.load(saved);
    if (saved.contains("inventory") && saved["inventory"].is_array()) {
        // Records that are no keyed records are left out; the rest land in their saved cells.
        player.inventory->fillEmpty(true);
        player.inventory->load(saved["inventory"]);
        player.inventory->reorder();
    }
    if (saved.contains("quickSlots") && saved["quickSlots"].is_array()) {
        player.quickSlots->fillEmpty(true);
        player.quickSlots->load(saved["quickSlots"]);
    }
    applyHeroes(saved);
    player.gold->update();
    if (saved.contains("clickPower") && saved["clickPower"].is_number_integer()) {
        player.godHandUI->setLevel(savedLevel(saved["clickPower"]));
    }
    if (saved.contains("dps") && saved["dps"].is_number()) player.dps->record = savedAmount(saved["dps"]);
    // The story: the active quests.
    if (saved.contains("quests") && saved["quests"].is_string())
        player.quests->load(saved["quests"].get<std::string>());
    // The beasts and the wisdom; the cloud's wisdom text comes after the local one.
    if (saved.contains("beast") && saved["beast"].is_string())
        player.beastmaster->load(saved["beast"].get<std::string>());
    if (saved.contains("aw")) player.ascendedWisdom->load(saved["aw"]);
    if (saved.contains("arena")) player.arena->load(saved["arena"]);
    if (saved.contains("awString") && saved["awString"].is_string())
        player.ascendedWisdom->loadString(saved["awString"].get<std::string>());
}

void SaveData::applyHeroes(const nlohmann::json& saved) {
    Player& player = *director->player;
    // A record of the cloud keeps each hero under its display name.
    for (const auto& [id, key] : CloudRecord::heroKeys())
        if (saved.contains(key) && saved[key].is_object())
            if (Hero* hero = player.getHero(id)) hero->load(saved[key]);
    if (!saved.contains("heroes") || !saved["heroes"].is_array()) return;
    for (const nlohmann::json& record : saved["heroes"]) {
        if (!record.is_object() || !record.contains("id") || !record["id"].is_string()) continue;
        for (const auto& hero : player.heroes)
            if (hero->id == record["id"].get<std::string>()) hero->load(record);
    }
}

nlohmann::json SaveData::record() const {
    nlohmann::json saved = nlohmann::json::object();
    const Settings& settings = *director->game->settings;
    for (const Option& option : OPTIONS) saved[option.key] = settings.*option.field;
    const Player& player = *director->player;
    saved["gold"] = player.gold->save();
    saved["stats"] = player.stats->save();
    player.save(saved);
    saved["time"] = static_cast<double>(director->game->platform.clock().nowMs());
    saved["quickSlots"] = player.quickSlots->save();
    // Each hero's record, its worn gear under "equipment".
    nlohmann::json heroes = nlohmann::json::array();
    for (const auto& hero : player.heroes) heroes.push_back(hero->save());
    saved["heroes"] = heroes;
    saved["clickPower"] = player.godHandUI->level;
    saved["dps"] = player.dps->record;
    saved["inventory"] = player.inventory->save();
    saved["party"] = player.party->save();
    saved["quests"] = player.quests->save();
    saved["beast"] = player.beastmaster->save();
    saved["aw"] = player.ascendedWisdom->save();
    // The arena's progress and kit; during a run the main entries stay as stored.
    player.arena->saveInto(saved);
    return saved;
}

void SaveData::save() {
    // An ascension waiting for its keep-items answer is saved once it is settled.
    if (director->player->ascensionPending()) return;
    Storage& storage = director->game->platform.storage();
    storage.write(RECORD_NAME, record());
    if (!storage.flush()) director->game->platform.log().line("SAVE FAILED: " + storage.lastError());
    ++saves;
    APIs& apis = *director->game->apis;
    if (!apis.isGuest && !director->isArena) apis.backendCloudSave();
}

void SaveData::saveOnExit() {
    director->player->ascent->settleNow();
    save();
}

void SaveData::update() {
    const std::string& state = director->state;
    if (state != Director::STATE_DUNGEON && state != Director::STATE_HUB) return;
    ++lastCloudSave;
    if (director->player->combinator->opened) return;
    if (++autosaveCounter >= AUTOSAVE_FRAMES) {
        autosaveCounter = 0;
        save();
    }
}
