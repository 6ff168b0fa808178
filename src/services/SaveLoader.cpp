/*
 * Restores the live game from one stored JSON record. The load mutes the event bus, fetches the
 * record if the save holds none, and then restores the player-wide values, the heroes, the party,
 * the statistics and the beast in that order. The presence of "gold" decides between an existing
 * game and a new one, so a record without it is not restored. Numbers go through shared helpers
 * that turn a bad value into an empty result, and the caller then leaves the game's current value
 * or uses a default. The bus gets its earlier state back at the end.
 */
#include "services/SaveLoader.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "actors/DPS.h"
#include "actors/Hero.h"
#include "actors/HeroRecord.h"
#include "actors/HeroSkillsUI.h"
#include "app/Director.h"
#include "app/Game.h"
#include "base/Balance.h"
#include "base/Observer.h"
#include "base/PlayerStats.h"
#include "base/Settings.h"
#include "interface/DialogueManager.h"
#include "interface/InfoBox.h"
#include "interface/MissionManager.h"
#include "interface/QuestManager.h"
#include "interface/UI.h"
#include "platform/Platform.h"
#include "platform/SafeName.h"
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
#include "player/Inventory.h"
#include "player/Party.h"
#include "player/Player.h"
#include "player/QuickSlots.h"
#include "player/Roster.h"
#include "services/APIs.h"
#include "services/ArenaShowdown.h"
#include "services/SaveData.h"
#include "services/WeeklyEvent.h"

using nlohmann::json;

namespace {

// A saved number: a finite number, or a text that is one whole finite number and nothing
// else ("12x" is none). Records built from the cloud carry some numbers as texts.
std::optional<double> savedNumber(const json& value) {
    if (value.is_number()) {
        double number = value.get<double>();
        if (std::isfinite(number)) return number;
        return std::nullopt;
    }
    if (!value.is_string()) return std::nullopt;
    const std::string& text = value.get_ref<const std::string&>();
    double number = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    // from_chars stops at the first character that does not fit, so the end is compared with the
    // end of the text: "12 " is refused although 12 was parsed. A leading space or plus sign is
    // refused too. It also accepts "inf" and "nan", which is why the result is tested for being
    // finite.
    if (text.empty() || error != std::errc() || end != text.data() + text.size() || !std::isfinite(number))
        return std::nullopt;
    return number;
}

// A saved whole number held within [low, high]; a fraction is dropped.
std::optional<int> savedWhole(const json& value, int low, int high) {
    std::optional<double> number = savedNumber(value);
    if (!number) return std::nullopt;
    // The value is clamped while still a double, because converting one outside the range of int
    // is undefined. Within 1 to 1000000, 2.9 gives 2, 0.5 is cut to 0 and raised to 1, and 5e12
    // gives 1000000.
    return static_cast<int>(
        std::clamp(std::trunc(*number), static_cast<double>(low), static_cast<double>(high)));
}

// Bounds the item counter and also a hero's experience; it fits a 32-bit int.
constexpr int MAX_UID = 1'000'000'000;
// A moment in milliseconds since 1970 the game can still tell from another (year 5138).
constexpr double MAX_TIME_MS = 1e14;

}  // namespace

void SaveLoader::readStored() {
    Platform& platform = save.platform();
    Storage& storage = platform.storage();
    json record = storage.read(SaveData::RECORD_NAME);
    RecordState state = storage.state(SaveData::RECORD_NAME);
    std::string why;
    // The three cases go from the file inwards. A file holding a list is readable but not keyed,
    // and {"game": 5} is keyed but has no usable game. A record that is simply absent matches none
    // of them and ends as a new game.
    if (state == RecordState::Unreadable)
        why = "the file is no readable record";
    else if (state == RecordState::Readable && !record.is_object())
        why = "the file holds no keyed record";
    else if (record.is_object() && record.contains(SaveData::GAME_KEY) &&
             !record[SaveData::GAME_KEY].is_object())
        why = "its \"game\" is no keyed record";
    if (!why.empty()) {
        // Nothing the player had is lost: the file is kept aside before anything is written.
        std::string kept = storage.setAside(SaveData::RECORD_NAME);
        platform.log().line("SAVE: the saved game could not be read (" + why + "); it is kept" +
                            (kept.empty() ? " aside before the next save" : " as " + kept));
        save.unreadableNotice = SaveData::UNREADABLE_LINE;
        // Empty data makes loadMuted start a new game. The return that follows also keeps
        // dropLargeStrangers from writing to the record.
        save.data.reset();
        return;
    }
    if (record.is_object()) dropLargeStrangers(record);
    // Without a "game" key data stays empty, which again means a new game.
    if (record.is_object() && record.contains(SaveData::GAME_KEY)) save.data = record[SaveData::GAME_KEY];
}

void SaveLoader::dropLargeStrangers(json& record) {
    Storage& storage = save.platform().storage();
    // The keys are gathered first and erased in a second loop, since erasing while iterating would
    // invalidate the iterator.
    std::vector<std::string> dropped;
    for (const auto& [key, value] : record.items()) {
        if (key == SaveData::GAME_KEY || key == "agree" || key == "optedOut") continue;
        // Written by something else or by a later game: kept while small, as it was.
        if (value.dump().size() > SaveData::MAX_STRANGER_BYTES) dropped.push_back(key);
    }
    if (dropped.empty()) return;
    for (const std::string& key : dropped) {
        record.erase(key);
        save.platform().log().line("SAVE: the unknown key \"" + SafeName::printable(key) +
                                   "\" is larger than " + std::to_string(SaveData::MAX_STRANGER_BYTES) +
                                   " bytes; the next save leaves it out");
    }
    // The file stays as it is until the next save writes the record.
    storage.write(SaveData::RECORD_NAME, record);
}

void SaveLoader::load() {
    // Nothing the load does (equipping the saved gear, filling the quick slots, laying out
    // the party) is news.
    Observer& bus = *director.observer;
    // The earlier state is put back instead of plain false, so a caller that had already muted the
    // bus still finds it muted.
    bool wasMuted = bus.muted;
    bus.muted = true;
    loadMuted();
    bus.muted = wasMuted;
}

void SaveLoader::loadMuted() {
    // Data that is already set is used as it is. The cloud load relies on this: it sets data
    // itself and then calls load.
    if (!save.data) readStored();
    pageView("/play");
    Player& player = *director.player;
    // An empty keyed record, such as the one the cloud load stores while it deletes the local
    // game, fails this test and counts as new.
    bool existing = save.data && save.data->is_object() && save.data->contains("gold");
    if (existing) {
        loadExisting(*save.data);
    } else {
        pageView("/v" + director.game->settings->version + " New game");
        director.missionManager->load();
    }
    if (player.heroes.empty())
        for (const char* id : Player::HERO_IDS) player.roster().createHero(id);
    // A later load in the same run fills the Hero objects that already exist, so anything pointing
    // at them stays valid.
    if (existing) loadHeroes(*save.data);
    // A null pointer tells loadParty that there is no saved layout to apply.
    loadParty(existing ? &*save.data : nullptr);
    if (existing && holds(*save.data, "stats", json::value_t::object))
        player.stats().load((*save.data)["stats"]);
    if (existing && save.data->contains("beast")) {
        // Text values are tested by hand because holds can only name a list or a keyed record as
        // the missing type.
        if ((*save.data)["beast"].is_string())
            player.beastmaster().load((*save.data)["beast"].get<std::string>());
        else
            skipped("beast", "no text");
    }
}

// A new game keeps the editor's default layout (the warrior and the healer fight).
void SaveLoader::loadParty(const json* saved) {
    Player& player = *director.player;
    player.roster().createParty();
    player.party().clear();
    if (!saved || !saved->contains("party")) return;
    if ((*saved)["party"].is_string())
        player.party().load((*saved)["party"].get<std::string>());
    else
        skipped("party", "no text");
}

// Needs a record that contains "gold", which loadMuted has checked: reading a missing key from a
// const record with [] is undefined. The order of the steps matters, as some values are worked out
// from those read before them.
void SaveLoader::loadExisting(const json& saved) {
    Player& player = *director.player;
    // A missing "reset" becomes a null value, which both number helpers refuse. The level then
    // keeps its current value, and the log line is written only when the key was there.
    const json& reset = saved.contains("reset") ? saved["reset"] : json();
    std::optional<double> resetNumber = savedNumber(reset);
    // The page view takes the number as saved, before it is held within the ascension range; 3.7
    // is reported as "Ascension 3", and no number as 0.
    pageView("/v" + director.game->settings->version + " Ascension " +
             (resetNumber ? std::to_string(static_cast<long long>(std::trunc(*resetNumber))) : "0"));
    if (saved.contains("playerId")) {
        if (saved["playerId"].is_string())
            player.id = saved["playerId"].get<std::string>();
        else
            skipped("playerId", "no text");
    }
    if (std::optional<double> gold = savedNumber(saved["gold"]))
        player.gold().amount = std::clamp(*gold, 0.0, Balance::MAX_NUMBER);
    else
        skipped("gold", "no number");
    // Runs even when the saved gold was skipped, so it works from whichever amount now stands.
    player.gold().update();
    if (saved.contains("bosses") && saved["bosses"].is_array()) {
        player.loadBosses(saved["bosses"]);
    } else if (saved.contains("bosses")) {
        skipped("bosses", "no list");
    }
    if (saved.contains("clickPower")) {
        if (std::optional<int> level = savedWhole(saved["clickPower"], 1, SaveData::MAX_LEVEL))
            player.godHandUI().level = *level;
        else
            skipped("clickPower", "no number");
    }
    if (saved.contains("lastItemUID")) {
        if (std::optional<int> uid = savedWhole(saved["lastItemUID"], 0, MAX_UID))
            player.lastItemUID = *uid;
        else
            skipped("lastItemUID", "no number");
    }
    // Follows the reading of "clickPower" so that the cost is worked out from the restored level,
    // not from the one before the load.
    player.godHandUI().setCost();
    if (std::optional<int> level = savedWhole(reset, 0, Player::MAX_ASCENSION))
        player.resetLevel = *level;
    else if (saved.contains("reset"))
        skipped("reset", "no number");
    // The first dungeon left to clear follows the cleared bosses and the level just read.
    player.lastDungeonIndex = player.getLastDungeonIndex();
    if (saved.contains("time")) {
        if (std::optional<double> time = savedNumber(saved["time"]))
            player.lastSaveTime = *time;
        else
            skipped("time", "no number");
    }
    if (saved.contains("ascendSoul")) {
        if (saved["ascendSoul"].is_boolean())
            player.ascendSoul = saved["ascendSoul"].get<bool>();
        else
            skipped("ascendSoul", "no yes or no");
    }
    if (saved.contains("rewardEarned")) {
        // Only a real number counts here; a text such as "500" is skipped, although gold would
        // accept it. Negative values become 0.
        if (saved["rewardEarned"].is_number() && std::isfinite(saved["rewardEarned"].get<double>()))
            player.gearEarned = std::clamp(saved["rewardEarned"].get<double>(), 0.0, MAX_TIME_MS);
        else
            skipped("rewardEarned", "no number");
    }
    if (saved.contains("dps")) {
        std::optional<double> dps = savedNumber(saved["dps"]);
        // savedNumber also accepts texts, so the second test is what limits the record to real
        // numbers: 250 is taken, "250" is skipped and logged.
        if (dps && saved["dps"].is_number())
            player.dps().record = std::clamp(*dps, 0.0, Balance::MAX_NUMBER);
        else
            skipped("dps", "no number");
    }
    if (holds(saved, "we", json::value_t::array)) player.weeklyEvent().load(saved["we"]);
    if (holds(saved, "arena", json::value_t::array)) player.arena().load(saved["arena"]);
    loadOptions(saved);
    if (saved.contains("quests")) {
        if (saved["quests"].is_string())
            player.quests().load(saved["quests"].get<std::string>());
        else
            skipped("quests", "no text");
    }
    if (holds(saved, "aw", json::value_t::object)) player.ascendedWisdom().load(saved["aw"]);
    // Read after "aw", so it is applied on top of whatever that restored. A value that is no text
    // is passed over without a log line.
    if (saved.contains("awString") && saved["awString"].is_string())
        player.ascendedWisdom().loadString(saved["awString"].get<std::string>());
    if (saved.contains("inventory") && saved["inventory"].is_array()) {
        // The bag is touched only once a list is known to be there, so an entry of the wrong type
        // leaves it as it was. The quick slots below follow the same rule.
        player.inventory().fillEmpty(true);
        player.inventory().load(saved["inventory"]);
        player.inventory().reorder();
    } else if (saved.contains("inventory")) {
        skipped("inventory", "no list");
    }
    if (saved.contains("quickSlots") && saved["quickSlots"].is_array()) {
        player.quickSlots().fillEmpty(true);
        player.quickSlots().load(saved["quickSlots"]);
    } else if (saved.contains("quickSlots")) {
        skipped("quickSlots", "no list");
    }
    // Comes last, when the bosses, the ascension level and the quests have been restored. The
    // new-game branch makes its own call, so the missions are loaded once on either path.
    director.missionManager->load();
}

void SaveLoader::loadHeroes(const json& saved) {
    Player& player = *director.player;
    // Heroes and keys are paired by position, so the two lists must keep the same order or one
    // hero would receive another's record. The double bound stops at the shorter list.
    for (std::size_t i = 0; i < player.heroes.size() && i < SaveData::HERO_KEYS.size(); ++i) {
        const std::string& key = SaveData::HERO_KEYS[i];
        if (!saved.contains(key)) continue;
        if (saved[key].is_object())
            loadHero(*player.heroes[i], saved[key]);
        else
            skipped(key, "no hero record");
    }
}

void SaveLoader::loadHero(Hero& hero, const json& record) {
    // The saved experience is given as it stands: no level is earned from it here, so the
    // hero keeps exactly its saved level.
    if (record.contains("experience")) {
        if (std::optional<int> experience = savedWhole(record["experience"], 0, MAX_UID))
            hero.experience = *experience;
    }
    hero.load(record);
    // Starting from 0 means that missing or unusable points leave the hero with none, whereas
    // unusable experience leaves the old value in place.
    int points = 0;
    if (record.contains("points"))
        points = savedWhole(record["points"], 0, HeroRecord::MAX_LEVEL).value_or(0);
    hero.skillPoints = points;
    if (hero.skills) {
        // The skill panel keeps its own count, so it gets the same number as the hero before it is
        // refreshed.
        hero.skills->points = points;
        hero.skills->setPoints();
    }
}

void SaveLoader::loadOptions(const json& saved) {
    Settings& settings = *director.game->settings;
    // Each key is tied to its setting through a member pointer, so a new option needs only an
    // entry in the table. A missing key leaves the setting alone, and 1 or "true" is skipped
    // because only a real boolean counts.
    for (const SaveData::Option& option : SaveData::OPTIONS) {
        if (!saved.contains(option.key)) continue;
        if (saved[option.key].is_boolean())
            settings.*option.field = saved[option.key].get<bool>();
        else
            skipped(option.key, "no yes or no");
    }
}

void SaveLoader::pageView(const std::string& page) {
    Game& game = *director.game;
    if (!game.settings->optedOut) game.platform.analytics().pageView(page);
}

bool SaveLoader::holds(const json& saved, const char* key, json::value_t type) {
    if (!saved.contains(key)) return false;
    // Compares the exact JSON type. That suits lists and keyed records, but not numbers, which the
    // library splits into signed, unsigned and floating types.
    if (saved[key].type() == type) return true;
    skipped(key, type == json::value_t::array ? "no list" : "no keyed record");
    return false;
}

void SaveLoader::skipped(const std::string& key, const std::string& why) {
    save.platform().log().line("SAVE: key \"" + key + "\" skipped (" + why + ")");
}
