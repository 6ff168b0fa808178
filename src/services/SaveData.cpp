/*
 * Gathers the player's whole state into one JSON record and keeps it in storage under GAME_KEY,
 * inside a larger stored object whose other keys are left alone. The last record written
 * successfully is also held in `data`, which supplies the values that the live state cannot give,
 * such as the main kit during an arena run. Saving is driven by a frame countdown, by leaving the
 * game or by a direct call, and a successful save outside the arena also goes to the cloud for
 * players who are not guests. Deleting resets the live state, stores an empty record and loads
 * again from it.
 */
#include "services/SaveData.h"

#include "actors/DPS.h"
#include "actors/Hero.h"
#include "app/Director.h"
#include "app/Game.h"
#include "base/Observer.h"
#include "base/PlayerStats.h"
#include "base/Settings.h"
#include "interface/DialogueManager.h"
#include "interface/InfoBox.h"
#include "interface/QuestManager.h"
#include "interface/UI.h"
#include "platform/Platform.h"
#include "platform/analytics/Analytics.h"
#include "platform/clock/Clock.h"
#include "platform/runtime/Log.h"
#include "platform/storage/Storage.h"
#include "player/AscendedWisdom.h"
#include "player/Ascension.h"
#include "player/Beastmaster.h"
#include "player/Combinator.h"
#include "player/GodHandUI.h"
#include "player/Gold.h"
#include "player/HeroPortraits.h"
#include "player/Inventory.h"
#include "player/Party.h"
#include "player/Player.h"
#include "player/QuickSlots.h"
#include "services/APIs.h"
#include "services/ArenaShowdown.h"
#include "services/CloudMerge.h"
#include "services/CloudSync.h"
#include "services/PartyExchange.h"
#include "services/SaveLoader.h"
#include "services/WeeklyEvent.h"

using nlohmann::json;

// The position matters: writeMainOrArena() stores player.heroes[i] under the i-th name, so
// reordering this list would file heroes under each other's keys.
const std::vector<std::string> SaveData::HERO_KEYS = {"Warrior", "Healer",   "Archer",
                                                      "Paladin", "Assassin", "Necro"};

const std::vector<std::string> SaveData::KEY_ORDER = {
    "agree",
    "playerId",
    "dungeons",
    "bosses",
    "gold",
    "heroes",
    "ascendSoul",
    "lastItemUID",
    "lastDungeonIndex",
    "reset",
    "clickPower",
    "time",
    "aw",
    "stats",
    "party",
    "quests",
    "dps",
    "we",
    "arena",
    "rewardEarned",
    "soundEnabled",
    "musicEnabled",
    "inventoryPause",
    "screenflash",
    "screenshake",
    "zoom",
    "enableGp",
    "enableTu",
    "inventory",
    "inventoryArena",
    "quickSlots",
    "quickSlotsArena",
    "Warrior",
    "Healer",
    "Archer",
    "Paladin",
    "Assassin",
    "Necro",
    "heroArena",
    "beast",
};

SaveData::SaveData(Director* director)
    : director(director),
      saveLoader(std::make_unique<SaveLoader>(*this, *director)),
      cloudMerge(std::make_unique<CloudMerge>(*this, *director)) {}

// Destroying the unique_ptr members needs SaveLoader and CloudMerge as complete types, which the
// includes above provide.
SaveData::~SaveData() = default;

Platform& SaveData::platform() const {
    return director->game->platform;
}

void SaveData::load() {
    saveLoader->load();
}

// Returns JSON null when nothing is stored under GAME_KEY. After a delete the key holds an empty
// object, so the result is then an object and not null.
json SaveData::stored() {
    json record = platform().storage().read(RECORD_NAME);
    if (!record.is_object() || !record.contains(GAME_KEY)) return nullptr;
    return record[GAME_KEY];
}

// ---- save ----

json SaveData::record() const {
    const Player& player = *director->player;
    json saved = json::object();
    // Written only when true, so a missing key stands for not agreed.
    if (agreed) saved["agree"] = true;
    saved["playerId"] = player.id;
    saved["dungeons"] = Player::UNLOCKED_DUNGEONS;
    saved["bosses"] = player.clearedBosses;
    saved["gold"] = player.gold().save();
    // Only the number of heroes; their records go under HERO_KEYS in writeMainOrArena().
    saved["heroes"] = player.heroes.size();
    saved["ascendSoul"] = player.ascendSoul;
    saved["lastItemUID"] = player.lastItemUID;
    saved["lastDungeonIndex"] = player.lastDungeonIndex;
    saved["time"] = static_cast<double>(platform().clock().nowMs());
    saved["aw"] = player.ascendedWisdom().save();
    saved["stats"] = player.stats().save();
    // Without a party yet, the key still exists and holds an empty text.
    saved["party"] = player.partyOrNull() ? player.party().save() : std::string();
    saved["quests"] = player.quests().save();
    saved["dps"] = player.dps().record;
    saved["we"] = player.weeklyEvent().save();
    saved["arena"] = player.arena().save();
    saved["rewardEarned"] = player.gearEarned;
    writeOptions(saved);
    writeMainOrArena(saved);
    saved["beast"] = player.beastmaster().save();
    return saved;
}

void SaveData::writeOptions(json& saved) const {
    const Settings& settings = *director->game->settings;
    // OPTIONS pairs each key with a pointer to a Settings member, so one loop copies every option
    // in the table.
    for (const Option& option : OPTIONS) saved[option.key] = settings.*option.field;
}

void SaveData::writeMainOrArena(json& saved) const {
    const Player& player = *director->player;
    // Copies a key from the last good record. If there is no such record, or it lacks the key, the
    // new record lacks it too.
    auto previous = [&](const std::string& key) {
        if (data && data->is_object() && data->contains(key)) saved[key] = (*data)[key];
    };
    // In an arena run the live bag, quick slots and front hero are the arena's kit: the main
    // keys keep what the last record had. Outside it the arena keys are carried over.
    if (inArena()) {
        // For example, if `data` holds bag A and the arena bag is B, "inventory" stays A and
        // "inventoryArena" becomes B. Saving the live bag under "inventory" would overwrite the
        // player's real one.
        for (const char* key : {"reset", "clickPower", "inventory", "quickSlots"}) previous(key);
        for (const std::string& key : HERO_KEYS) previous(key);
        // An arena that closed during the run has put the main kit back: no arena kit to keep.
        if (player.arena().closedDuringRun) return;
        saved["inventoryArena"] = player.inventory().save();
        saved["quickSlotsArena"] = player.quickSlots().save();
        if (Hero* front = player.partyOrNull() ? player.party().getSlot(0, 0) : nullptr)
            saved["heroArena"] = front->save();
        return;
    }
    saved["reset"] = player.resetLevel;
    saved["clickPower"] = player.godHandUI().level;
    saved["inventory"] = player.inventory().save();
    previous("inventoryArena");
    saved["quickSlots"] = player.quickSlots().save();
    previous("quickSlotsArena");
    // Bounded by both lists, so a shorter hero list writes fewer keys and a longer one cannot read
    // past HERO_KEYS.
    for (std::size_t i = 0; i < player.heroes.size() && i < HERO_KEYS.size(); ++i)
        saved[HERO_KEYS[i]] = player.heroes[i]->save();
    previous("heroArena");
}

void SaveData::save() {
    // An ascension waiting for its keep-items answer is saved once it is settled.
    if (director->player->ascension().pending()) return;
    Game& game = *director->game;
    Storage& storage = game.platform.storage();
    json built = record();
    // The stored object is read again and only its GAME_KEY is replaced, which keeps whatever else
    // is stored beside it.
    json whole = storage.read(RECORD_NAME);
    if (!whole.is_object()) whole = json::object();
    whole[GAME_KEY] = built;
    // Restarted before the write, so a failing storage is tried again after a full cooldown and
    // not on every frame.
    autosaveTimer = AUTOSAVE_COOLDOWN;
    if (!storage.write(RECORD_NAME, whole) || !storage.flush()) {
        // The last good record stays the one in `data`; no cloud copy of a record not kept.
        std::string why =
            storage.lastError().empty() ? "the record could not be written" : storage.lastError();
        game.platform.log().line("SAVE FAILED: " + why);
        return;
    }
    // Replaced only after both write and flush succeeded, because later arena saves copy the main
    // kit from here.
    data = std::move(built);
    ++saves;
    if (!game.apis->isGuest && !inArena()) game.apis->cloud().backendCloudSave();
    game.platform.log().line(SAVED_LINE);
}

void SaveData::saveOnExit() {
    Player& player = *director->player;
    // The combinator's parts go back to the bag (its closing gives them back) before the
    // bag is saved.
    player.combinator().close();
    // Has to come before save(), which returns without writing while an ascension is pending.
    player.ascension().settleNow();
    save();
}

// ---- delete ----

void SaveData::dropHeroes() {
    Player& player = *director->player;
    UI& ui = *director->ui;
    // Nothing may still point at the old heroes or their views.
    player.portraits().comparingItem.reset();
    player.portraits().openedPortrait = nullptr;
    ui.draggedItem.reset();
    ui.selectedItem.reset();
    ui.prevDraggedUID = -1;
    ui.infoBox->hide();
    while (!player.heroes.empty()) {
        // This copy keeps the hero alive while it takes itself out of the list. Either that
        // removal or the pop below shortens the list, so the loop ends.
        std::shared_ptr<Hero> hero = player.heroes.back();
        hero->removeAndLock();
        // The hero leaves the player's list by itself; a list that kept it drops it here.
        if (!player.heroes.empty() && player.heroes.back() == hero) player.heroes.pop_back();
    }
}

void SaveData::clear() {
    Game& game = *director->game;
    Player& player = *director->player;
    // A delete during an arena run ends the run first, so the main kit is back.
    if (inArena()) {
        player.arena().endArena();
        arenaRun = false;
        director->isArena = false;
    }
    dropHeroes();
    if (!game.settings->optedOut)
        game.platform.analytics().event("SAVE DELETED", "Ascension: " + std::to_string(player.resetLevel),
                                        "");
    // Has to run before resetLevel is zeroed below, since the level names the group to leave. A
    // player at level 3 leaves group "3", not "0".
    if (!game.apis->isGuest)
        game.apis->exchange().backendRemoveFromSharedGroup(std::to_string(player.resetLevel));
    player.resetLevel = 0;
    player.ascendSoul = false;
    player.generateId();
    if (Party* party = player.partyOrNull()) {
        party->clear();
        party->hide();
    }
    player.combinator().close();
    player.combinator().hide();
    player.resetData(true);
    player.beastmaster().clear();
    player.ascendedWisdom().clear();
    player.arena().clear();
    Storage& storage = game.platform.storage();
    json whole = storage.read(RECORD_NAME);
    if (!whole.is_object()) whole = json::object();
    whole[GAME_KEY] = json::object();
    // Without this, previous() would carry keys of the deleted record, such as "inventoryArena",
    // into the next save.
    data.reset();
    if (!storage.write(RECORD_NAME, whole) || !storage.flush())
        game.platform.log().line("SAVE FAILED: " + storage.lastError());
    // Runs after the empty record has been written, so that loading finds the cleared state and
    // not the old one.
    load();
    if (director->state == Director::STATE_PAUSE) {
        game.resume();
        director->dialogueManager->reset();
        director->goBase();
        player.quests().load("start");
        director->observer->event(Observer::EVENT_START_GAME);
    }
    game.platform.log().line(CLEAR_LINE);
}

// ---- autosave ----

void SaveData::update() {
    const std::string& state = director->state;
    // In other states neither counter moves, so time spent paused does not bring the next autosave
    // closer.
    if (state != Director::STATE_DUNGEON && state != Director::STATE_HUB) return;
    if (autosaveTimer > 0) --autosaveTimer;
    // While the combinator is open its parts are out of the bag and a save would miss them. The
    // timer stays at 0 meanwhile, so the save happens on the first counted frame after it closes.
    // A pending ascension delays it in the same way, because save() then returns before restarting
    // the timer.
    if (autosaveTimer == 0 && !director->player->combinator().opened) save();
    ++lastCloudSave;
}

bool SaveData::inArena() const {
    // Either flag is enough, which is why clear() resets both after ending a run.
    return arenaRun || director->isArena;
}
