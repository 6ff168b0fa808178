// Every picture, font and sound name that the code (AssetNames) and the data files ask for
// must be in the built asset manifest; the failure names each missing one.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <string>

#include "base/AssetNames.h"

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

// Item types that need a second picture, named with " (2)" at the end.
const std::set<std::string> WORN_GEAR{"weapon", "shield", "chest", "boots", "head", "cloak"};
// The value under one of these keys is the full picture name, while a value under the bullet keys
// below still needs "bullet/" in front.
const std::set<std::string> TEXTURE_KEYS{"texture", "image", "sprite", "icon", "picture"};
const std::set<std::string> BULLET_KEYS{"bullet", "spawnTexture"};

json readJson(const fs::path& path) {
    // If the file cannot be opened the stream yields nothing and parse throws, so a missing file
    // does not pass as empty data.
    std::ifstream in(path);
    return json::parse(in);
}

// The names one data file asks for: texture-bearing fields anywhere, and the names its rows
// imply (monster, hero, item, skill and cell pictures).
class DataNames {
public:
    std::map<std::string, std::string> textures;  // name -> where it was asked for

    // Two passes over the same data: fields searches every level for picture keys, then rowNames
    // derives names from the top rows. The table name decides which rules apply to a row.
    void scan(const std::string& table, const json& value) {
        fields(table, value);
        if (!value.is_array()) return;
        for (const json& row : value)
            if (row.is_object()) rowNames(table, row);
    }

private:
    // emplace leaves an existing entry alone, so the report names the first place that asked.
    void ask(const std::string& name, const std::string& where) { textures.emplace(name, where); }

    void fields(const std::string& where, const json& value) {
        if (value.is_array()) {
            for (const json& v : value) fields(where, v);
        } else if (value.is_object()) {
            // Strings under other keys are ignored, and an empty string asks for nothing. A
            // picture key that holds an object or array is searched like any other. Rows under
            // "Enemies" go to rowNames as if they came from the enemies table. The path does not
            // grow on the way down, so a report shows the table and the last key only.
            for (const auto& [key, v] : value.items()) {
                if (v.is_string() && TEXTURE_KEYS.count(key) && !v.get<std::string>().empty())
                    ask(v.get<std::string>(), where + "." + key);
                else if (v.is_string() && BULLET_KEYS.count(key) && !v.get<std::string>().empty())
                    ask("bullet/" + v.get<std::string>(), where + "." + key);
                else if (key == "Enemies" && v.is_object())
                    for (const auto& [id, row] : v.items()) rowNames("enemies", row);
                else
                    fields(where, v);
            }
        }
    }

    static std::string text(const json& row, const char* key) {
        // A missing field and one of another type both give an empty string, where row.value would
        // throw on the wrong type.
        const auto it = row.find(key);
        return it != row.end() && it->is_string() ? it->get<std::string>() : "";
    }

    void rowNames(const std::string& table, const json& row) {
        const std::string id = text(row, "id");
        const std::string where = table + " " + id;
        // An enemy "rat" whose dungeon is "sandy" asks for "enemies/sandy/rat".
        if ((table == "enemies" || table == "bosses") && !id.empty())
            ask("enemies/" + text(row, "dungeon") + "/" + id, where);
        if (table == "heroes" && !id.empty()) ask(id, where);
        if (table == "skills" && !id.empty()) ask("skills/" + id, where);
        if (table == "items" && !id.empty() && !text(row, "type").empty()) {
            const std::string type = text(row, "type");
            ask("items/" + type + "/" + id, where);
            // A weapon "bow" asks for "items/weapon/bow" and also "items/weapon/bow (2)".
            if (WORN_GEAR.count(type)) ask("items/" + type + "/" + id + " (2)", where);
        }
        if (table == "tiles") tileNames(row);
    }

    void tileNames(const json& row) {
        const std::string name = text(row, "name");
        const std::string type = text(row, "type");
        const int variations = row.value("variations", 0);
        const std::string where = "tiles " + name;
        if (type != "floor" && type != "wall") return;
        // Numbers start at 0: a floor "grass" with 2 variations asks for "floor/grass0" and
        // "floor/grass1". Without the field none are asked for.
        for (int i = 0; i < variations; ++i) ask(type + "/" + name + std::to_string(i), where);
        if (type != "wall") return;
        bool mech = false;
        // One "mech" among the dungeons is enough to raise the number of end pieces from 2 to 4.
        for (const json& d : row.value("dungeons", json::array())) mech = mech || d == "mech";
        for (int i = 0; i < (mech ? 4 : 2); ++i) ask("wall/" + name + "_end" + std::to_string(i), where);
        // Walls with this text in their name need eight more pieces, one for each suffix.
        if (name.find("glacial_forest") != std::string::npos)
            for (const char* s :
                 {"top", "left", "right", "middle", "left_top", "right_top", "middle_top", "single"})
                ask("wall/" + name + "_" + s, where);
    }
};

class AssetCompleteness : public ::testing::Test {
protected:
    std::set<std::string> builtTextures, builtFonts, builtSounds;

    void SetUp() override {
        const fs::path manifest = fs::path(QUILLMERE_ASSET_DIR) / "manifest.json";
        // A fatal failure in SetUp keeps the test body from running, so an unbuilt manifest gives
        // this one message instead of a list of every name.
        ASSERT_TRUE(fs::exists(manifest)) << manifest << " is missing: build the `assets` target";
        const json m = readJson(manifest);
        // at throws when a section is absent, so an incomplete manifest is not taken for an empty
        // one.
        for (const auto& n : m.at("textures")) builtTextures.insert(n.get<std::string>());
        for (const auto& n : m.at("fonts")) builtFonts.insert(n.get<std::string>());
        for (const auto& n : m.at("sounds")) builtSounds.insert(n.get<std::string>());
    }

    // Gives the names not built, each on its own line. An empty result means success, so callers
    // compare it with "" and a failure prints the whole list.
    static std::string missing(const std::vector<std::string>& asked, const std::set<std::string>& built) {
        std::string out;
        for (const auto& name : asked)
            if (!built.count(name)) out += "\n  " + name;
        return out;
    }
};

}  // namespace

TEST_F(AssetCompleteness, everyNameTheCodeAsksForIsBuilt) {
    EXPECT_EQ(missing(AssetNames::textures(), builtTextures), "") << "pictures missing from the atlas";
    EXPECT_EQ(missing(AssetNames::fonts(), builtFonts), "") << "fonts missing";
    EXPECT_EQ(missing(AssetNames::sounds(), builtSounds), "") << "sounds missing";
    // A font needs two entries: its name among the fonts and its page among the textures.
    for (const auto& font : AssetNames::fonts())
        EXPECT_TRUE(builtTextures.count("fonts/" + font))
            << "font page fonts/" << font << " is not in the atlas";
}

TEST_F(AssetCompleteness, everyNameTheDataFilesAskForIsBuilt) {
    const fs::path dir = fs::path(QUILLMERE_DATA_DIR) / "json";
    if (!fs::exists(dir)) GTEST_SKIP() << "no data files yet";
    DataNames names;
    for (const auto& entry : fs::directory_iterator(dir)) {
        // Other files in the directory are passed over.
        if (entry.path().extension() != ".json") continue;
        SCOPED_TRACE(entry.path().string());
        // The file name without its extension serves as the table name, so "enemies.json" gets the
        // rules for enemies.
        names.scan(entry.path().stem().string(), readJson(entry.path()));
    }
    // Collected over all files before the check, so one run lists every missing picture with the
    // place that asked for it.
    std::string report;
    for (const auto& [name, where] : names.textures)
        if (!builtTextures.count(name)) report += "\n  " + name + "  (asked for by " + where + ")";
    EXPECT_EQ(report, "") << "pictures the data files ask for are missing from the atlas";
}
