#pragma once

#include <array>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "base/JsonHelper.h"

class FontRegistry;
class Texture;
class TextureAtlas;

// The game's data, read once at start-up and read-only for the rest of the run: the main
// data file (`json`) and the fourteen tables, each a `JsonHelper`. The first service
// `Game` builds and owns. A data file that is missing or does not parse stops start-up
// with an exception naming the file.
//
// The pictures (atlas, the two full-screen textures, the fonts) belong here too; they
// are loaded by a separate step, `loadPictures`, once the display engine is up, so that
// the data can be read (and tested) without one.
class Embed {
public:
    // The tables in load order; each is read from <dataFolder>/json/<name>.json.
    static constexpr std::array<const char*, 14> TABLE_NAMES{
        "heroes",   "enemies", "bosses",         "messages", "quests", "items",       "effects",
        "dungeons", "tiles",   "bulletPatterns", "skills",   "caves",  "weeklyEvent", "modifiers"};
    static constexpr const char* MAIN_FILE = "GameData";
    // The bitmap fonts in registration order; only "04b03_8_smooth" is drawn smoothed.
    static constexpr std::array<const char*, 9> FONT_NAMES{
        "04b03_8",  "04b03_8_smooth", "04b03_8_black", "04b03_8_border", "04b19_14",
        "04b19_18", "04b19_24",       "16bfZX",        "16bfZX_gray"};

    explicit Embed(const std::string& dataFolder = QUILLMERE_DATA_DIR);

    // Loads the atlas (atlas.xml and its page), the full-screen pictures bg.png and
    // bg_rojo.png and the nine fonts (fonts/<name>.fnt, pages in the atlas) from the
    // built asset folder, registering the fonts in `fonts`. Throws on a missing or
    // malformed file.
    void loadPictures(const std::string& assetFolder, FontRegistry& fonts);

    // The table of that name, or null.
    const JsonHelper* table(std::string_view name) const;
    // Reads and parses one data file; throws std::runtime_error naming the file on failure:
    // a file that cannot be read, is no JSON, holds a number past the real range, or
    // holds a key twice in one record ("<file>: row 3: health: appears twice").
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
    std::shared_ptr<TextureAtlas> atlas;
    std::shared_ptr<Texture> bgTexture;
    std::shared_ptr<Texture> bgrTexture;

private:
    JsonHelper* tableSlot(std::string_view name);
};
