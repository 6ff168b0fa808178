#pragma once

#include <nlohmann/json.hpp>
#include <string>

class Director;
class Hero;
class SaveData;

// The reading half of the save: the stored record taken apart and the game restored from it
// in a fixed order, with the event bus muted. Every key is checked where it enters: one of
// the wrong type is skipped and logged, numbers are held within their ranges, and a stored
// record that cannot be read is kept aside under a new name before anything replaces it
// (the title says so). A new game starts where nothing was stored. Owned by SaveData.
class SaveLoader {
public:
    SaveLoader(SaveData& save, Director& director) : save(save), director(director) {}

    // Restores the game from `data` of the save, reading the stored record first when it
    // holds nothing.
    void load();

private:
    SaveData& save;
    Director& director;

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
    void pageView(const std::string& page);
    void skipped(const std::string& key, const std::string& why);
    // Whether the record holds the key with a value of that type; one of another type is
    // skipped and logged.
    bool holds(const nlohmann::json& saved, const char* key, nlohmann::json::value_t type);
};
