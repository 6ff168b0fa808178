#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

class Director;

// The local save: reads it at start-up, writes it whole and flushes it, and saves by itself
// every 1800 frames counted in the hub or a dungeon. It alone chooses the keys and the order
// of loading. Owned by Director.
class SaveData {
public:
    static constexpr int AUTOSAVE_FRAMES = 1800;
    static constexpr const char* RECORD_NAME = "save";
    // Levels read from a save are held within 0..MAX_LEVEL, amounts to finite and not negative.
    static constexpr int MAX_LEVEL = 1'000'000;

    Director* director;
    int autosaveCounter = 0;
    int saves = 0;
    // A caller that changed the gems sets lastCloudSave past CLOUD_SAVE_FRAMES so that its
    // save also writes the cloud copy.
    static constexpr int CLOUD_WRITE_AFTER_SPEND = 360;
    static constexpr int CLOUD_WRITE_AFTER_GRANT = 5940;

    explicit SaveData(Director* director) : director(director) {}
    // Reads the local save; a new game makes the six heroes with the warrior and the healer in
    // the party.
    void load();
    // Writes the save; not while an ascension waits for its keep-items answer.
    void save();
    // The app's exit: a waiting ascension is answered "no" first, then the save.
    void saveOnExit();
    // The autosave.
    void update();

    // ---- the cloud copy (SaveDataCloud.cpp) ----
    // A save asks for a cloud write once more than this many counted frames have passed.
    static constexpr int CLOUD_SAVE_FRAMES = 300;
    // Frames counted in the hub and dungeons since the last cloud write.
    int lastCloudSave = 0;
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
    nlohmann::json record() const;
    void apply(const nlohmann::json& saved);
    // Each saved hero record onto the hero of its id: level, worn gear, skills.
    void applyHeroes(const nlohmann::json& saved);
    void makeHeroes();
    void loadParty(const nlohmann::json& saved);
};
