/*
 * Loads the JSON data while the object is being built and the pictures and fonts later, on
 * request. Each name becomes a path through filePath and a parsed value through readFile. The
 * constructor then checks its outer shape and stores it, finding a table's member through the same
 * tableSlot lookup that serves readers.
 */
#include "frame/Embed.h"

#include <fstream>
#include <sstream>
#include <stdexcept>

#include "platform/engine/BitmapFont.h"
#include "platform/engine/FontRegistry.h"
#include "platform/engine/Texture.h"
#include "platform/engine/TextureAtlas.h"

Embed::Embed(const std::string& folder) : dataFolder(folder) {
    json = readFile(filePath(dataFolder, MAIN_FILE));
    if (!json.is_object()) throw std::runtime_error(filePath(dataFolder, MAIN_FILE) + ": not a keyed record");
    for (const char* name : TABLE_NAMES) {
        std::string path = filePath(dataFolder, name);
        // Parsed into a local first, so the shape is checked before the rows are moved into their
        // member.
        nlohmann::json rows = readFile(path);
        if (!rows.is_array()) throw std::runtime_error(path + ": not a list of rows");
        *tableSlot(name) = JsonHelper(std::move(rows));
    }
}

void Embed::loadPictures(const std::string& assetFolder, FontRegistry& fonts) {
    // The atlas has to come first, because each font below is built with it.
    atlas = TextureAtlas::fromFile(assetFolder + "/atlas.xml");
    bgTexture = Texture::fromFile(assetFolder + "/bg.png");
    bgrTexture = Texture::fromFile(assetFolder + "/bg_rojo.png");
    for (const char* name : FONT_NAMES) {
        auto font = BitmapFont::fromFile(assetFolder + "/fonts/" + name + ".fnt", *atlas, name);
        font->smooth = std::string_view(name) == "04b03_8_smooth";
        fonts.registerFont(font, name);
    }
}

std::string Embed::filePath(const std::string& folder, std::string_view name) {
    return folder + "/json/" + std::string(name) + ".json";
}

nlohmann::json Embed::readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error(path + ": cannot be read");
    std::stringstream text;
    text << in.rdbuf();
    try {
        return nlohmann::json::parse(text.str());
    } catch (const nlohmann::json::parse_error& error) {
        // Adds the path that the parser's own message lacks; an empty file ends up here too.
        throw std::runtime_error(path + ": " + error.what());
    }
}

const JsonHelper* Embed::table(std::string_view name) const {
    return const_cast<Embed*>(this)->tableSlot(name);
}

JsonHelper* Embed::tableSlot(std::string_view name) {
    // Matched to TABLE_NAMES by position, so both lists must keep the same order: "tiles" is index
    // 8 in each.
    std::array<JsonHelper*, TABLE_NAMES.size()> slots{
        &heroes,   &enemies, &bosses,         &messages, &quests, &items,       &effects,
        &dungeons, &tiles,   &bulletPatterns, &skills,   &caves,  &weeklyEvent, &modifiers};
    for (std::size_t i = 0; i < TABLE_NAMES.size(); ++i)
        if (name == TABLE_NAMES[i]) return slots[i];
    return nullptr;
}
