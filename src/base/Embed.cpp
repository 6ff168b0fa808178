/*
 * Reads the main file and every table into memory, and on a separate call the pictures. `readFile`
 * parses with a callback through which `DuplicateKeys` follows the nesting, because the finished
 * value no longer shows that a key was repeated. The constructor fills the tables through
 * `tableSlot`, the same name lookup that serves `table`, and a bad data file ends it with an
 * exception whose text starts with the path.
 */
#include "base/Embed.h"

#include <fstream>
#include <set>
#include <sstream>
#include <stdexcept>
#include <vector>

#include "platform/engine/BitmapFont.h"
#include "platform/engine/FontRegistry.h"
#include "platform/engine/Texture.h"
#include "platform/engine/TextureAtlas.h"

namespace {

// Follows the parser through a file and notes the first key that one record holds twice
// (the parser itself would keep one of them silently). Places are named as the data
// validator names them: "row 3: effects[0].type" in a table, "Maps.hub" in a record.
class DuplicateKeys {
public:
    bool see(nlohmann::json::parse_event_t event, const nlohmann::json& parsed) {
        using Event = nlohmann::json::parse_event_t;
        switch (event) {
            case Event::object_start:
                open.push_back({false, 0, {}, {}});
                break;
            case Event::array_start:
                open.push_back({true, 0, {}, {}});
                break;
            case Event::key:
                open.back().key = parsed.get<std::string>();
                // The insert fails when this record already holds the key. Only the first such
                // place is kept.
                if (!open.back().keys.insert(open.back().key).second && found.empty()) found = place();
                break;
            case Event::object_end:
            case Event::array_end:
                // The closed record or list is itself an entry of whatever encloses it, so the
                // level is popped first and the parent counted on afterwards.
                open.pop_back();
                ended();
                break;
            case Event::value:
                ended();
                break;
        }
        // False would make the parser discard the value, so the answer is always true.
        return true;
    }

    // The place of the first key given twice, or empty.
    std::string found;

private:
    // One record or list still open: `index` is the number of entries a list has finished, which
    // is also the place of the current one, and `key` is the latest key of a record.
    struct Level {
        bool list;
        std::size_t index;
        std::string key;
        std::set<std::string> keys;
    };

    void ended() {
        if (!open.empty() && open.back().list) ++open.back().index;
    }

    // Joins the open levels from the outside in. In a table, a list at 3, a record at "effects", a
    // list at 0 and a record at "type" give "row 3", ": effects", "[0]" and ".type". In the main
    // file the outermost level is a record, so "Maps" starts the path and ".hub" follows.
    std::string place() const {
        std::string path;
        for (std::size_t i = 0; i < open.size(); ++i) {
            const Level& level = open[i];
            if (i == 0 && level.list) {
                path = "row " + std::to_string(level.index);
                continue;
            }
            if (level.list) {
                path += "[" + std::to_string(level.index) + "]";
            } else {
                bool rowStart = i == 1 && open[0].list;
                path += rowStart ? ": " : (path.empty() ? "" : ".");
                path += level.key;
            }
        }
        return path;
    }

    std::vector<Level> open;
};

// The parser's message without its "[json.exception...] " tag.
std::string plain(const char* what) {
    std::string text = what;
    // Searching backwards from position 0 can match only at the start, so this is a prefix test.
    if (text.rfind("[json.exception.", 0) == 0) {
        std::size_t end = text.find("] ");
        if (end != std::string::npos) text.erase(0, end + 2);
    }
    return text;
}

}  // namespace

Embed::Embed(const std::string& folder) : dataFolder(folder) {
    json = readFile(filePath(dataFolder, MAIN_FILE));
    if (!json.is_object()) throw std::runtime_error(filePath(dataFolder, MAIN_FILE) + ": not a keyed record");
    for (const char* name : TABLE_NAMES) {
        std::string path = filePath(dataFolder, name);
        nlohmann::json rows = readFile(path);
        // The names come from TABLE_NAMES, so the slot is not null.
        if (!rows.is_array()) throw std::runtime_error(path + ": not a list of rows");
        *tableSlot(name) = JsonHelper(std::move(rows));
    }
}

void Embed::loadPictures(const std::string& assetFolder, FontRegistry& fonts) {
    // The atlas has to be loaded before the fonts, which are built from it.
    atlas = TextureAtlas::fromFile(assetFolder + "/atlas.xml");
    bgTexture = Texture::fromFile(assetFolder + "/bg.png");
    bgrTexture = Texture::fromFile(assetFolder + "/bg_rojo.png");
    for (const char* name : FONT_NAMES) {
        auto font = BitmapFont::fromFile(assetFolder + "/fonts/" + name + ".fnt", *atlas, name);
        // The string_view makes this compare the characters rather than two pointers.
        font->smooth = std::string_view(name) == "04b03_8_smooth";
        fonts.registerFont(font, name);
    }
}

std::string Embed::filePath(const std::string& folder, std::string_view name) {
    return folder + "/json/" + std::string(name) + ".json";
}

nlohmann::json Embed::readFile(const std::string& path) {
    // Binary mode hands the parser the bytes as they are, without line-end translation.
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error(path + ": cannot be read");
    std::stringstream text;
    text << in.rdbuf();
    DuplicateKeys duplicates;
    nlohmann::json value;
    try {
        value = nlohmann::json::parse(
            text.str(), [&duplicates](int, nlohmann::json::parse_event_t event, nlohmann::json& parsed) {
                return duplicates.see(event, parsed);
            });
    } catch (const nlohmann::json::exception& error) {
        throw std::runtime_error(path + ": " + plain(error.what()));
    }
    // Looked at only after a complete parse, so a syntax error is reported ahead of a repeated
    // key.
    if (!duplicates.found.empty())
        throw std::runtime_error(path + ": " + duplicates.found + ": appears twice");
    return value;
}

// The cast lets one slot list serve reading and filling; `tableSlot` changes nothing itself, and
// the result is const again.
const JsonHelper* Embed::table(std::string_view name) const {
    return const_cast<Embed*>(this)->tableSlot(name);
}

// `slots` must keep the exact order of TABLE_NAMES, as the two are matched by position: "bosses"
// is entry 2 in both. A table added to or moved in one must be changed in the other. Other names,
// MAIN_FILE among them, give null.
JsonHelper* Embed::tableSlot(std::string_view name) {
    std::array<JsonHelper*, TABLE_NAMES.size()> slots{
        &heroes,   &enemies, &bosses,         &messages, &quests, &items,       &effects,
        &dungeons, &tiles,   &bulletPatterns, &skills,   &caves,  &weeklyEvent, &modifiers};
    for (std::size_t i = 0; i < TABLE_NAMES.size(); ++i)
        if (name == TABLE_NAMES[i]) return slots[i];
    return nullptr;
}
