#pragma once

#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "base/Settings.h"

class CloudMerge;
class Director;
class Platform;
class SaveLoader;

// The local save: the whole game in one keyed record, kept under "game" in the storage
// record "quillmeretest". `save` builds the record anew from the live state (each class with
// saved state gives its part through its own save/load), `clear` turns the running game into
// a new one, and `update` saves by itself on the 1800th frame counted in the hub or a
// dungeon. Its parts restore the game from the stored record (`load`) and keep the cloud
// copy. Owned by Director, built last of its parts.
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
    // One of the eight options the save keeps: its key and the setting that holds it.
    struct Option {
        const char* key;
        bool Settings::*field;
    };
    // The eight options, in the order the save writes and reads them.
    static constexpr Option OPTIONS[] = {
        {"soundEnabled", &Settings::soundEnabled},
        {"musicEnabled", &Settings::musicEnabled},
        {"inventoryPause", &Settings::inventoryPause},
        {"screenflash", &Settings::screenflash},
        {"screenshake", &Settings::screenshake},
        {"zoom", &Settings::zoom},
        {"enableGp", &Settings::godPowers},
        {"enableTu", &Settings::tapUpgrades},
    };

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

    explicit SaveData(Director* director);
    ~SaveData();

    // The reading of the stored record, and the cloud copy.
    SaveLoader& loader() { return *saveLoader; }
    CloudMerge& merge() { return *cloudMerge; }

    // Restores the game from the stored record (SaveLoader).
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

    // The device services: storage, log, clock and analytics.
    Platform& platform() const;
    // Whether the live bag, quick slots and front hero are the arena's.
    bool inArena() const;

private:
    std::unique_ptr<SaveLoader> saveLoader;
    std::unique_ptr<CloudMerge> cloudMerge;

    void writeMainOrArena(nlohmann::json& saved) const;
    void writeOptions(nlohmann::json& saved) const;
    void dropHeroes();
};
