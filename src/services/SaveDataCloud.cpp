// The cloud copy's side of the save: building it, and loading a cloud record that wins.
#include "actors/Hero.h"
#include "actors/HeroSkillsUI.h"
#include "frame/Director.h"
#include "frame/Game.h"
#include "frame/MyUtils.h"
#include "frame/Settings.h"
#include "interface/DialogueManager.h"
#include "platform/Platform.h"
#include "platform/analytics/Analytics.h"
#include "platform/runtime/Log.h"
#include "platform/storage/Storage.h"
#include "player/Combinator.h"
#include "player/Equipment.h"
#include "player/Party.h"
#include "player/Player.h"
#include "services/APIs.h"
#include "services/CloudRecord.h"
#include "services/SaveData.h"

const std::vector<std::string>& SaveData::shortenedCloudKeys() {
    static const std::vector<std::string> keys = {"Warrior", "Healer",   "Archer",
                                                  "Paladin", "Assassin", "Necro"};
    return keys;
}

// The copy is built from the record in storage, so call this after a save when the cloud should
// hold the latest progress. Taking the copy also restarts the count of frames since the last one.
nlohmann::json SaveData::cloudSaveData() {
    lastCloudSave = 0;
    return CloudRecord::build(*director, stored());
}

// Answers the question that cloudLoadData asks before loading, but changes nothing. A record that
// cannot be converted counts as not winning, and its reason is dropped.
bool SaveData::cloudWouldWin(const nlohmann::json& cloudData) {
    std::string error;
    auto built = CloudRecord::toSaveRecord(cloudData, *director, error);
    return built && CloudRecord::wins(stored(), *built);
}

bool SaveData::cloudLoadData(const nlohmann::json& cloudData) {
    Log& log = director->game->platform.log();
    std::string error;
    // The conversion comes before the comparison because wins weighs two records in the save's own
    // form.
    auto built = CloudRecord::toSaveRecord(cloudData, *director, error);
    if (!built) {
        log.line("CLOUD RECORD REFUSED: " + error + "; the local game stays");
        return false;
    }
    if (!CloudRecord::wins(stored(), *built)) {
        log.line("OLD SAVE");
        return false;
    }
    loadJSON(*built);
    return true;
}

namespace {

// The kept keys of the local game that a cloud record does not carry.
constexpr const char* ARENA_KEYS[] = {"arena", "heroArena", "inventoryArena", "quickSlotsArena"};

// A hero back as made: nothing worn, level 1, no experience, no skill levels.
void resetHero(Hero& hero) {
    if (hero.equipment) hero.equipment->remove(true);
    hero.strip();
    hero.level = 1;
    hero.experience = 0;
    hero.skillLevels[0] = hero.skillLevels[1] = 0;
    hero.skillPoints = 0;
    if (hero.skills) hero.skills->reset();
    hero.updateStats();
    // Life is filled last, from the maximum as it stands after the strip, the level reset and
    // updateStats.
    hero.life = hero.lifeMax;
}

}  // namespace

void SaveData::loadJSON(const nlohmann::json& record) {
    Game& game = *director->game;
    Storage& storage = game.platform.storage();
    Player& player = *director->player;
    // Taken before the deletion below, which empties the stored game; the arena keys and the
    // reward time could not be read back afterwards.
    nlohmann::json local = stored();
    nlohmann::json next = MyUtils::clone(record);
    if (local.is_object()) {
        for (const char* key : ARENA_KEYS)
            if (local.contains(key)) next[key] = MyUtils::clone(local[key]);
        if (local.contains("rewardEarned") && local["rewardEarned"].is_number())
            next["rewardEarned"] = local["rewardEarned"];
    }
    // The local game is deleted first, as the pause screen's delete does.
    if (!game.settings->optedOut)
        game.platform.analytics().event("SAVE DELETED", "Ascension: " + std::to_string(player.resetLevel),
                                        "");
    // This call and the event above carry the old ascension level, so both must run before
    // resetLevel goes to 0.
    if (!game.apis->isGuest) game.apis->backendLeaveGroup(std::to_string(player.resetLevel));
    player.resetLevel = 0;
    player.generateId();
    player.party->hide();
    player.combinator->hide();
    player.resetData(true);
    // The heroes are reset in place because the loader creates heroes only when there are none. A
    // hero the new record does not name would otherwise keep the old gear and level.
    for (const auto& hero : player.heroes) resetHero(*hero);
    // The whole stored record is read back so that the keys beside the game survive; only the game
    // is emptied.
    nlohmann::json whole = storage.read(RECORD_NAME);
    if (!whole.is_object()) whole = nlohmann::json::object();
    whole[GAME_KEY] = nlohmann::json::object();
    storage.write(RECORD_NAME, whole);
    // Must be set before the load: the loader reads storage only when data is empty, and storage
    // now holds an empty game.
    data = next;
    load();
    if (director->state != Director::STATE_MENU) {
        // The level is the loaded one by now: level 1 shows the party button alone, level 2 shows
        // the combinator too, level 0 neither.
        if (player.resetLevel > 1) player.combinator->show();
        if (player.resetLevel > 0) player.party->show();
    }
    director->showHeroes();
    director->showWorld();
    director->showInventory();
    director->showQuickSlot();
    director->showGodHand();
    save();
    // The kept local values stay in the stored record whatever the save carries over.
    nlohmann::json kept = storage.read(RECORD_NAME);
    bool missing = false;
    if (kept.is_object() && kept.contains(GAME_KEY) && kept[GAME_KEY].is_object()) {
        nlohmann::json& saved = kept[GAME_KEY];
        for (const char* key : ARENA_KEYS)
            if (next.contains(key) && (!saved.contains(key) || saved[key] != next[key])) {
                saved[key] = next[key];
                missing = true;
            }
    }
    if (missing) {
        storage.write(RECORD_NAME, kept);
        storage.flush();
        // Keeps the copy in memory equal to what was just written, since the record from the save
        // above lacked these values.
        data = kept[GAME_KEY];
    }
    director->dialogueManager->inProgress = false;
    game.platform.log().line("CLOUD RECORD LOADED");
}
