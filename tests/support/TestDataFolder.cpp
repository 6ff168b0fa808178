/*
 * Writes JSON files at the paths Embed gives for a folder. Every table starts as an empty array,
 * and the dungeon and boss tables then get real rows.
 */
#include "support/TestDataFolder.h"

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "base/Embed.h"

namespace {

void writeJson(const std::string& path, const nlohmann::json& value) {
    std::ofstream(path) << value.dump();
}

nlohmann::json dungeonRows() {
    const char* rows[][2] = {
        {"sandy", "Sandy Caverns"},   {"goblin", "Goblin Hideout"}, {"king", "King's Fort"},
        {"underworld", "Underworld"}, {"dead", "Dead Halls"},       {"hell", "Hell Gate"},
        {"end", "Sanctuary"},         {"draco", "Dragon Keep"},     {"heaven", "Heaven"},
        {"arena", "Arena"},           {"jungle", "Jungle"},         {"mech", "Mech Works"},
        {"glacial", "Glacial Peak"}};
    nlohmann::json list = nlohmann::json::array();
    // The count must match the rows above, and the position becomes the number: sandy is 0 and
    // glacial is 12, so moving a row renumbers it.
    for (int i = 0; i < 13; ++i) {
        list.push_back({{"id", rows[i][0]}, {"name", rows[i][1]}, {"number", i}});
    }
    return list;
}

}  // namespace

void writeTestDataFolder(const std::string& folder) {
    // An output stream creates no folders, so this has to come before the first write.
    std::filesystem::create_directories(folder + "/json");
    writeJson(Embed::filePath(folder, Embed::MAIN_FILE), nlohmann::json::object());
    for (const char* name : Embed::TABLE_NAMES) {
        writeJson(Embed::filePath(folder, name), nlohmann::json::array());
    }
    // Opening a file for writing empties it, so these two writes must follow the loop or the empty
    // arrays could replace their rows.
    writeJson(Embed::filePath(folder, "dungeons"), dungeonRows());
    writeJson(Embed::filePath(folder, "bosses"),
              nlohmann::json::array({{{"id", "sandyBoss"}, {"dungeon", "sandy"}, {"heroPos", {20, 30}}}}));
}
