#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

class Director;
class Hero;
class Platform;

// The local save: the whole game in one keyed record, kept under "game" in the storage
// record "quillmeretest". `load` restores the game in a fixed order, `save` builds the record
// anew from the live state (each class with saved state gives its part through its own
// save/load), `clear` turns the running game into a new one, and `update` saves by itself on
// the 1800th frame counted in the hub or a dungeon. A stored record that cannot be read is
// kept aside under a new name before anything replaces it, and the title says so. Owned by
// Director, built last of its parts.
class SaveData {
public:
    static constexpr const char* RECORD_NAME = "quillmeretest";
    static constexpr const char* GAME_KEY = "game";
    // Levels read from a save are held within 0..MAX_LEVEL.
    static constexpr int MAX_LEVEL = 1'000'000;
    // A key of the stored record that the game does not know is carried into later saves
    // only up to this size.
    static constexpr std::size_t MAX_STRANGER_BYTES = 4096;
    static constexpr int AUTOSAVE_COOLDOWN = 1800;
    static constexpr int AUTOSAVE_FRAMES = AUTOSAVE_COOLDOWN;
    // A cloud copy goes out with a local save only past this many counted frames.
    static constexpr int CLOUD_SAVE_FRAMES = 300;
    // Set before the save that follows a gem grant's answer, and right after a gem spend.
    static constexpr int CLOUD_AFTER_GRANT = 5940;
    static constexpr int CLOUD_AFTER_SPEND = 360;
    static constexpr int CLOUD_WRITE_AFTER_GRANT = CLOUD_AFTER_GRANT;
    static constexpr int CLOUD_WRITE_AFTER_SPEND = CLOUD_AFTER_SPEND;
    static constexpr const char* SAVED_LINE = "--------&----SAVED----&--------";
    static constexpr const char* CLEAR_LINE = "--------&----CLEAR----&--------";
    static constexpr const char* UNREADABLE_LINE = "Your saved game could not be read; it was kept.";
    // The six hero keys, by the hero row's display name, in the order of the heroes.
    static const std::vector<std::string> HERO_KEYS;
    // Every key `save` writes, in the order it writes them.
    static const std::vector<std::string> KEY_ORDER;

    Director* director;
    // The record last saved or loaded: a copy of its own, never the live item or hero
    // records. Nothing before the first load and for a moment inside `clear`.
    std::optional<nlohmann::json> data;
    int autosaveTimer = AUTOSAVE_COOLDOWN;
    int lastCloudSave = 0;
    // The bag, the quick slots and the front hero are the arena's kit: raised by the arena
    // when it swaps the kits in, lowered once the main kit is back. The director's `isArena`
    // counts as well.
    bool arenaRun = false;
    // The player agreed to the terms (this run, or in a stored record); every save writes it.
    bool agreed = false;
    // Saves done this run whose record reached the disk.
    int saves = 0;
    // Set when the stored save at start-up could not be read: the title shows it once.
    std::string unreadableNotice;

    explicit SaveData(Director* director) : director(director) {}

    void load();
    void save();
    void clear();
    // The app's exit: the combinator gives its parts back to the bag and a waiting ascension
    // is answered "no", then the save.
    void saveOnExit();
    void update();
    // What is stored under "game" now (null when nothing is).
    nlohmann::json stored();
    // The record a save would write now, built from the live state.
    nlohmann::json record() const;

    // ---- the cloud copy (SaveDataCloud.cpp) ----
    // The keys of the cloud record that the write shortens (the bag comes shortened).
    static const std::vector<std::string>& shortenedCloudKeys();
    // The cloud record of the live game; starts the count of lastCloudSave again.
    nlohmann::json cloudSaveData();
    // Builds the game of a cloud read and loads it when it wins over the local save; false
    // when the read is refused (logged) or loses ("OLD SAVE"), and nothing changes then.
    bool cloudLoadData(const nlohmann::json& cloudData);
    // Whether a cloud read would win over the local save, without loading it.
    bool cloudWouldWin(const nlohmann::json& cloudData);
    // Replaces the running game by a checked save record, keeping the local arena state and
    // the options, and saves it.
    void loadJSON(const nlohmann::json& record);

private:
    // The device services: storage, log, clock and analytics.
    Platform& platform() const;
    // Whether the live bag, quick slots and front hero are the arena's.
    bool inArena() const;
    // The part of the load that runs with the event bus muted.
    void loadMuted();
    // The party editor is built anew once the heroes and the ascension level stand.
    void loadParty(const nlohmann::json* saved);
    // The stored record, taken apart: its "game" into `data`, a foreign or unreadable one
    // kept aside first.
    void readStored();
    void dropLargeStrangers(nlohmann::json& record);
    void loadExisting(const nlohmann::json& saved);
    void loadOptions(const nlohmann::json& saved);
    void loadHeroes(const nlohmann::json& saved);
    void loadHero(Hero& hero, const nlohmann::json& record);
    void writeMainOrArena(nlohmann::json& saved) const;
    void writeOptions(nlohmann::json& saved) const;
    void pageView(const std::string& page);
    void skipped(const std::string& key, const std::string& why);
    // Whether the record holds the key with a value of that type; one of another type is
    // skipped and logged.
    bool holds(const nlohmann::json& saved, const char* key, nlohmann::json::value_t type);
    void dropHeroes();
};
