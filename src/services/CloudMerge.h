#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

class Director;
class SaveData;

// The save's side of the cloud copy: the cloud record built from the live game, and a cloud
// read turned into a save record (checked whole where it enters) that replaces the running
// game when it wins over the local save, keeping the local arena state and the options.
// Owned by SaveData.
class CloudMerge {
public:
    CloudMerge(SaveData& save, Director& director) : save(save), director(director) {}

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
    SaveData& save;
    Director& director;
};
