/*
 * Checks the game's data tables from two sides: the shipped files must pass validation and hold a
 * set of fixed values, and a damaged copy must yield the right reports. The first tests load the
 * shipped folder through a default Embed and only read it. The BrokenData tests change files in a
 * temporary copy, load it with a new Embed and search the joined problem lines for fragments.
 * Faults that keep Embed from loading go through parseProblems, which needs only the folder path.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "frame/DataValidator.h"
#include "frame/Embed.h"

using nlohmann::json;
namespace fs = std::filesystem;

namespace {

// An empty list gives an empty string, so a comparison with "" passes when nothing is wrong and
// otherwise prints the whole list.
std::string joined(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) text += line + "\n";
    return text;
}

}  // namespace

TEST(DataValidation, shippedDataIsSound) {
    // Comes first and stops the test, because constructing an Embed from a file that does not
    // parse throws.
    ASSERT_EQ(joined(DataValidator::parseProblems(QUILLMERE_DATA_DIR)), "");
    Embed embed;
    EXPECT_EQ(joined(validateData(embed)), "");
}

TEST(DataValidation, shippedDataHoldsTheGivenValues) {
    Embed embed;
    struct Case {
        const char* table;
        const char* key;
        json value;
        const char* field;
        json expected;
    };
    // Each row reads: in this table, the first record whose key has this value must hold the
    // expected field. The first one finds number 7 in dungeons and wants the id draco.
    const std::vector<Case> cases{
        {"dungeons", "number", 7, "id", "draco"},
        {"dungeons", "id", "glacial", "buttonY", 183},
        {"heroes", "id", "necromancer", "name", "Necro"},
        {"heroes", "id", "paladin", "health", 1200},
        {"effects", "id", "alertAll", "range", 1000},
        {"effects", "id", "heal100self", "amount", 100},
        {"skills", "id", "healer_transfusion", "cooldown", 600},
        {"quests", "label", "next3", "completeMessage", "heaven1"},
        {"modifiers", "uid", 9, "id", "swapTap"},
        {"weeklyEvent", "id", 3, "reward4", "fiend*b"},
        {"tiles", "id", 21, "name", "volcanic_floor"},
        {"bulletPatterns", "id", "fast3", "spreadAngle", 0.2},
        {"enemies", "id", "rat", "moveSpeedGrowth", 0.3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.table) + " " + c.value.dump());
        const json* row = embed.table(c.table)->findFirst({c.key}, {c.value});
        ASSERT_NE(row, nullptr);
        // An absent field becomes null here, so it fails as a mismatch instead of throwing.
        EXPECT_EQ(row->value(c.field, json()), c.expected);
    }
    // The key itself must be absent; a value of false would fail too.
    EXPECT_FALSE(embed.skills.findFirst({"id"}, {"warrior_berserk"})->contains("upgradeable"));
    EXPECT_EQ(embed.json["EquipZ"]["cloak"], -1);
    EXPECT_EQ(embed.json["ComboWeapons"].size(), 20u);
    EXPECT_EQ(embed.json["UniqueCombo"]["weapon_bow*weapon_bow"], "weapon_longbow");
    EXPECT_EQ(embed.json["Suffixes"].size(), 13u);
    EXPECT_DOUBLE_EQ(embed.json["AscensionDropPenalty"].get<double>(), 0.15);
    EXPECT_EQ(embed.json["Prefixes"].size(), 12u);
    EXPECT_EQ(embed.json["Offers"].size(), 6u);
    EXPECT_EQ(embed.json["Offers"][3]["txt"], "+8 MOVE SPEED\nFOR 20 MINUTES");
}

// Later rows may follow, but the given ones open their tables in this order.
TEST(DataValidation, givenRowsOpenTheirTables) {
    Embed embed;
    struct Case {
        const JsonHelper& table;
        const char* key;
        std::vector<std::string> expected;
    };
    const std::vector<Case> cases{
        {embed.bulletPatterns,
         "id",
         {"basic", "basicPhase", "basic2", "basic3", "basic5", "basic7", "piercing2", "piercing4", "sine",
          "sine3", "sine5", "bounce", "fastBounce", "bounce3", "fastBounce3", "bounce5", "fast", "fast3"}},
        {embed.tiles,
         "name",
         {"bog_green",     "cobble_blood",    "crystal_floor", "floor_nerves", "floor_vines",
          "grass",         "grey_dirt",       "hive",          "ice",          "lair",
          "lava",          "marble_floor",    "mesh",          "pebble_brown", "rect_gray",
          "rough_red",     "sandstone_floor", "snake",         "swamp",        "tomb",
          "volcanic_floor"}},
        {embed.enemies, "id", {"rat"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.expected.front());
        // Stops the test when the table is too short, since the loop below indexes up to the
        // expected length.
        ASSERT_GE(c.table.size(), c.expected.size());
        // Position matters here, not the id: volcanic_floor is expected in row 20, while the test
        // above finds it under id 21.
        for (std::size_t i = 0; i < c.expected.size(); ++i)
            EXPECT_EQ(c.table.data[i].value(c.key, ""), c.expected[i]) << "row " << i;
    }
}

// The floor spawn draws monsters by dungeon and rarity; the six first dungeons offer every
// rarity, the later ones at least the two the first floors draw.
TEST(DataValidation, everyDungeonHasMonstersOfSeveralRarities) {
    Embed embed;
    struct Case {
        const char* dungeon;
        std::vector<std::string> rarities;
    };
    const std::vector<std::string> all{"common", "uncommon", "epic", "legendary"};
    const std::vector<Case> cases{
        {"sandy", all},
        {"goblin", all},
        {"king", all},
        {"underworld", all},
        {"dead", all},
        {"hell", all},
        {"heaven", {"common", "uncommon"}},
        {"jungle", {"common", "uncommon"}},
        {"mech", {"common", "uncommon"}},
        {"glacial", {"common", "uncommon"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.dungeon);
        // Makes 32 lookups in all, four for each of six dungeons and two for each of four; each
        // needs at least one enemy matching both fields.
        for (const std::string& rarity : c.rarities)
            EXPECT_FALSE(embed.enemies.findAll({"dungeon", "rarity"}, {c.dungeon, rarity}).empty()) << rarity;
    }
}

// A copy of the shipped data in a folder of its own, to break on purpose.
class BrokenData : public testing::Test {
protected:
    // The test name and process id keep runs side by side out of each other's folder. Leftovers
    // under the same name are removed before copying, so each test starts from the shipped files.
    void SetUp() override {
        root = fs::temp_directory_path() /
               ("quillmere-broken-" +
                std::string(testing::UnitTest::GetInstance()->current_test_info()->name()) + "-" +
                std::to_string(::getpid()));
        fs::remove_all(root);
        fs::create_directories(root / "json");
        fs::copy(fs::path(QUILLMERE_DATA_DIR) / "json", root / "json", fs::copy_options::recursive);
    }
    void TearDown() override { fs::remove_all(root); }

    json read(const std::string& name) { return Embed::readFile(Embed::filePath(root.string(), name)); }
    void write(const std::string& name, const json& value) {
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement and a later Embed reads it complete.
        std::ofstream(Embed::filePath(root.string(), name)) << value.dump(1);
    }

    fs::path root;
};

// Each change leaves valid JSON in the shape of a list, so Embed still loads and the faults are
// left for validateData. A single validation has to find them all, so one fault must not hide the
// next.
TEST_F(BrokenData, reportsEveryBrokenReferenceAtOnce) {
    json dungeons = read("dungeons");
    dungeons[7]["number"] = 8;
    write("dungeons", dungeons);
    json heroes = read("heroes");
    heroes[0]["skills"][1] = "warrior_missing";
    write("heroes", heroes);
    json quests = read("quests");
    quests[1]["completeMessage"] = "noSuchLine";
    write("quests", quests);
    json items = read("items");
    // One row carries three faults: an id that is already taken, an unknown dungeon and an unknown
    // effect.
    items.push_back(
        {{"id", "ring_a1"}, {"name", "Ring"}, {"type", "ring"}, {"dungeon", "nowhere"}, {"effect", "x"}});
    write("items", items);
    json weekly = read("weeklyEvent");
    weekly[0]["reward4"] = "nobody*b";
    weekly[1]["modifier2"] = "giant*tiny";
    write("weeklyEvent", weekly);
    json messages = read("messages");
    messages[2]["actor"] = "wizard";
    write("messages", messages);
    json tiles = read("tiles");
    tiles[2]["dungeons"] = json::array({"atlantis"});
    write("tiles", tiles);

    std::string report = joined(validateData(Embed(root.string())));
    for (const char* expected : {"dungeons[7]", "warrior_missing", "noSuchLine", "\"ring_a1\" comes back",
                                 "nowhere", "\"x\" is no \"id\" of effects", "nobody", "tiny", "atlantis",
                                 "\"wizard\" is no \"id\" of heroes"}) {
        SCOPED_TRACE(expected);
        EXPECT_NE(report.find(expected), std::string::npos) << report;
    }
}

TEST_F(BrokenData, malformedRowsAndFilesAreReportedNotThrown) {
    write("skills", json::array({"not a row"}));
    std::vector<std::string> problems;
    // The file is still a list, so Embed accepts it and the bad row is met only during validation.
    EXPECT_NO_THROW(problems = validateData(Embed(root.string())));
    EXPECT_NE(joined(problems).find("skills[0]: not a keyed record"), std::string::npos) << joined(problems);

    // Two different faults: one file that does not parse and one that parses to an object instead
    // of a list. Finding both shows that the scan goes on after the first bad file.
    std::ofstream(Embed::filePath(root.string(), "caves")) << "[{";
    std::ofstream(Embed::filePath(root.string(), "tiles")) << "{}";
    std::string parse = joined(DataValidator::parseProblems(root.string()));
    EXPECT_NE(parse.find("caves.json"), std::string::npos) << parse;
    EXPECT_NE(parse.find("tiles: not a list"), std::string::npos) << parse;
}
