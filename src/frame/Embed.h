#pragma once

#include <array>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "frame/JsonHelper.h"

// The game's data, read once at start-up and read-only for the rest of the run: the main
// data file (`json`) and the fourteen tables, each a `JsonHelper`. The first service
// `Game` builds and owns. A data file that is missing or does not parse stops start-up
// with an exception naming the file.
//
// The pictures (atlas, the two full-screen textures, the fonts) belong here too; they
// are loaded by a separate step once the display engine is up, so that the data can be
// read (and tested) without one.
class Embed {
public:
    // The tables in load order; each is read from <dataFolder>/json/<name>.json.
    static constexpr std::array<const char*, 14> TABLE_NAMES{
        "heroes", "enemies", "bosses",         "messages", "quests",      "items",     "effects",
        "dungeons", "tiles", "bulletPatterns", "skills",   "caves",       "weeklyEvent", "modifiers"};
    static constexpr const char* MAIN_FILE = "GameData";

    explicit Embed(const std::string& dataFolder = QUILLMERE_DATA_DIR);

    // The table of that name, or null.
    const JsonHelper* table(std::string_view name) const;
    // Reads and parses one data file; throws std::runtime_error naming the file on failure.
    static nlohmann::json readFile(const std::string& path);
    // The path of a data file (a table name or MAIN_FILE) under a data folder.
    static std::string filePath(const std::string& dataFolder, std::string_view name);

    std::string dataFolder;
    nlohmann::json json;
    JsonHelper heroes;
    JsonHelper enemies;
    JsonHelper bosses;
    JsonHelper messages;
    JsonHelper quests;
    JsonHelper items;
    JsonHelper effects;
    JsonHelper dungeons;
    JsonHelper tiles;
    JsonHelper bulletPatterns;
    JsonHelper skills;
    JsonHelper caves;
    JsonHelper weeklyEvent;
    JsonHelper modifiers;

private:
    JsonHelper* tableSlot(std::string_view name);
};
