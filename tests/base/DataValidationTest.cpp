/*
 * Checks the shipped data files and the validator that guards them. The first tests load the real
 * data and expect an empty report and a set of known values. The others break that data, either in
 * memory after an Embed has loaded it or on disk in a scratch copy, and compare the report with
 * the expected wording. Two stages are kept apart: parseProblems looks at the raw files, while
 * validateData needs an Embed, whose constructor throws on a file that does not parse.
 * DataValidator::check and startUpCheck start from a folder path instead.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include "base/DataValidator.h"
#include "base/Embed.h"

using nlohmann::json;
namespace fs = std::filesystem;

namespace {

// An empty list gives an empty text, so comparing with "" prints the problems themselves when a
// test fails. Each problem ends in a newline, so a single expected problem compares as its text
// plus a newline.
std::string joined(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) text += line + "\n";
    return text;
}

}  // namespace

TEST(DataValidation, shippedDataIsSound) {
    // This has to stop the test: the Embed below throws on a file that does not parse, and the
    // list of problems would be lost behind the exception.
    ASSERT_EQ(joined(DataValidator::parseProblems(QUILLMERE_DATA_DIR)), "");
    Embed embed;
    EXPECT_EQ(joined(validateData(embed)), "");
    // The same check that stops the game at start-up.
    EXPECT_EQ(joined(DataValidator::check(QUILLMERE_DATA_DIR)), "");
}

TEST(DataValidation, shippedDataHoldsTheGivenValues) {
    Embed embed;
    // A case says that in this table the first row whose key holds value must hold expected in
    // field. The first one looks up the dungeon with number 7 and expects its id to be draco.
    struct Case {
        const char* table;
        const char* key;
        json value;
        const char* field;
        json expected;
    };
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
        // table() gives null for an unknown name and is dereferenced at once, so a case must name
        // a real table. A row that is not found is caught by the assertion below.
        const json* row = embed.table(c.table)->findFirst({c.key}, {c.value});
        ASSERT_NE(row, nullptr);
        // A field the row lacks reads as JSON null, which differs from the expected value, so it
        // fails the comparison instead of throwing.
        EXPECT_EQ(row->value(c.field, json()), c.expected);
    }
    // The field must be absent altogether; a row holding it as false or null would fail here.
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
        // Refers to a table inside the local Embed, which therefore has to be declared before the
        // cases and outlive them.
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
        // Guards the indexing below: a table shorter than the expected list ends the test before a
        // row past its end is read.
        ASSERT_GE(c.table.size(), c.expected.size());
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
    // Six dungeons with four rarities and four with two make 32 pairs, and each pair needs at
    // least one monster matching both keys in the same row.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.dungeon);
        for (const std::string& rarity : c.rarities)
            EXPECT_FALSE(embed.enemies.findAll({"dungeon", "rarity"}, {c.dungeon, rarity}).empty()) << rarity;
    }
}

namespace {

// One field of the shipped data broken, and what the check must say of it.
struct BrokenField {
    const char* file;
    // Edits the loaded content in place: the list of rows for a table, or the whole object for the
    // main file.
    std::function<void(json&)> breakIt;
    // The report without its file path, which the test puts in front, so a case shows just the
    // place and what is wrong there.
    std::string expected;
};

// The list is built on the first call and then shared. The suite below asks for its size while the
// program's globals are still being set up, and a static inside a function is ready by then
// whatever the order of that set-up.
const std::vector<BrokenField>& brokenFields() {
    using Case = BrokenField;
    // The wording depends on the JSON type written. 1e9 is a real number and is reported as
    // 1000000000.0, while the literal 1000000000 is an integer and is reported without the
    // fraction. Braces around one value, as in {20}, build a list of one entry, hence "has 1
    // entries". The row numbers count from 0 and match the index each case edits.
    static const std::vector<Case> cases{
        {"enemies", [](json& t) { t[0]["health"] = "lots"; }, "row 0: health: \"lots\" is not a number"},
        {"enemies", [](json& t) { t[0]["health"] = -1; }, "row 0: health: -1 is not above 0"},
        {"enemies", [](json& t) { t[1]["attackSpeed"] = 0; }, "row 1: attackSpeed: 0 is not above 0"},
        {"enemies", [](json& t) { t[2]["range"] = 1e300; }, "row 2: range: 1e+300 is above 40"},
        {"enemies", [](json& t) { t[0]["herd"] = 1e9; }, "row 0: herd: 1000000000.0 is above 20"},
        {"enemies", [](json& t) { t[0].erase("health"); }, "row 0: health: missing"},
        {"enemies", [](json& t) { t[3]["dungeon"] = "atlantis"; },
         "row 3: dungeon: \"atlantis\" is no \"id\" of dungeons"},
        {"bosses", [](json& t) { t[0]["heroPos"] = {20}; }, "row 0: heroPos: has 1 entries, expected 2"},
        {"items", [](json& t) { t[0]["price"] = "free"; }, "row 0: price: \"free\" is not a whole number"},
        {"items", [](json& t) { t[0]["price"] = -5; }, "row 0: price: -5 is below 0"},
        {"items", [](json& t) { t[0]["price"] = 2.5; }, "row 0: price: 2.5 is not a whole number"},
        {"dungeons", [](json& t) { t[0]["layout"] = 5; }, "row 0: layout: 5 is not a text"},
        {"dungeons", [](json& t) { t[2]["layout"] = "maze"; },
         "row 2: layout: \"maze\" is not one of \"cave\", \"hideout\", \"fort\", \"end\", \"draco\", "
         "\"arena\""},
        {"caves", [](json& t) { t[0]["3"][7] = 0.5; }, "row 0: 3[7]: 0.5 is not a whole number"},
        {"caves", [](json& t) { t[1]["5"][2] = 2; }, "row 1: 5[2]: 2 is not one of 0, 1"},
        {"caves", [](json& t) { t[0].erase("39"); }, "row 0: 39: missing"},
        {"bulletPatterns", [](json& t) { t[0]["spread"] = 1000000000; },
         "row 0: spread: 1000000000 is above 64"},
        {"heroes", [](json& t) { t[0]["skills"] = {"warrior_berserk"}; },
         "row 0: skills: has 1 entries, expected 2"},
        {"heroes", [](json& t) { t[5]["moveSpeed"] = 0; }, "row 5: moveSpeed: 0 is not above 0"},
        {"modifiers",
         [](json& t) {
             // The row is found by its id, so the case does not depend on where it stands in the
             // table. The size is read again on each turn, so the loop still ends in time after
             // the erase.
             for (std::size_t i = 0; i < t.size(); ++i)
                 if (t[i]["id"] == "friendlyFire") t.erase(i);
         },
         "10 rows, expected 11"},
        {"tiles", [](json& t) { t[4]["type"] = "lava"; },
         "row 4: type: \"lava\" is not one of \"floor\", \"wall\""},
        {"weeklyEvent", [](json& t) { t[0]["reward1"] = "usable_lamp*lots"; },
         "row 0: reward1: count \"lots\" is no whole number from 1 to 100000"},
        {"quests", [](json& t) { t[1]["label"] = t[0]["label"]; },
         "row 1: label: \"start\" is not unique (also row 0)"},
        {Embed::MAIN_FILE, [](json& m) { m["MapWallIndex"] = "x"; },
         "MapWallIndex: \"x\" is not a whole number"},
        {Embed::MAIN_FILE, [](json& m) { m["Maps"]["hub"][0] = 4294967297; },
         "Maps.hub[0]: 4294967297 is outside the 32-bit range"},
        {Embed::MAIN_FILE, [](json& m) { m["Maps"]["hub"][1] = 59; },
         "Maps.hub[1]: 59 is no \"id\" of tiles"},
        {Embed::MAIN_FILE, [](json& m) { m["GoldDrop"] = 1.5; }, "GoldDrop: 1.5 is above 1"},
        {Embed::MAIN_FILE, [](json& m) { m["Enemies"]["rat"]["herd"] = 0; },
         "Enemies.rat.herd: 0 is below 1"},
        {Embed::MAIN_FILE, [](json& m) { m.erase("Prefixes"); }, "Prefixes: missing"},
    };
    return cases;
}

// The parameter is an index into brokenFields(), so a failing test is known by its number; the
// trace in the test body adds the file and the expected text.
class EachBrokenField : public testing::TestWithParam<std::size_t> {};

}  // namespace

// Each case breaks one field of the shipped data; the check names the file, the row, the
// field and what is wrong, and finds nothing else. One test a case, so that they run side by
// side: each checks the whole of the shipped data.
TEST_P(EachBrokenField, isNamedExactly) {
    const BrokenField& c = brokenFields()[GetParam()];
    SCOPED_TRACE(std::string(c.file) + ": " + c.expected);
    Embed embed;
    // Both branches name existing objects, so content refers to the Embed's own data and the edit
    // reaches validateData. MAIN_FILE is turned into a string to compare the text and not two
    // pointers. The cast is needed because table() hands out a pointer to const.
    json& content = c.file == std::string(Embed::MAIN_FILE)
                        ? embed.json
                        : const_cast<JsonHelper*>(embed.table(c.file))->data;
    c.breakIt(content);
    // The whole report is compared, so a second problem caused by the same edit would fail the
    // case too.
    EXPECT_EQ(joined(validateData(embed)),
              Embed::filePath(embed.dataFolder, c.file) + ": " + c.expected + "\n");
}

// Range leaves out its end, so the indices run from 0 to the last case, and a case added to the
// list gets its test without a change here.
INSTANTIATE_TEST_SUITE_P(DataValidation, EachBrokenField,
                         testing::Range<std::size_t>(0, brokenFields().size()));

// A copy of the shipped data in a folder of its own, to break on purpose.
class BrokenData : public testing::Test {
protected:
    // Also called by hand inside a test that needs a fresh copy for each case, so it must work
    // when the folder already exists.
    void SetUp() override {
        // The test name and the process id keep tests that run at the same time out of each
        // other's folder.
        root = fs::temp_directory_path() /
               ("quillmere-broken-" +
                std::string(testing::UnitTest::GetInstance()->current_test_info()->name()) + "-" +
                std::to_string(::getpid()));
        // Clears what an earlier case or a stopped run left behind; the copy below would otherwise
        // meet files that already exist.
        fs::remove_all(root);
        fs::create_directories(root / "json");
        fs::copy(fs::path(QUILLMERE_DATA_DIR) / "json", root / "json", fs::copy_options::recursive);
    }
    void TearDown() override { fs::remove_all(root); }

    json read(const std::string& name) { return Embed::readFile(Embed::filePath(root.string(), name)); }
    void write(const std::string& name, const json& value) {
        // The stream is a temporary and closes at the end of this statement, so the file is
        // complete before the next line reads it.
        std::ofstream(Embed::filePath(root.string(), name)) << value.dump(1);
    }

    fs::path root;
};

TEST_F(BrokenData, reportsEveryBrokenReferenceAtOnce) {
    json dungeons = read("dungeons");
    // A dungeon's number has to equal its row index, so 8 in row 7 is reported as "8 is not 7".
    dungeons[7]["number"] = 8;
    write("dungeons", dungeons);
    json heroes = read("heroes");
    heroes[0]["skills"][1] = "warrior_missing";
    write("heroes", heroes);
    json quests = read("quests");
    quests[1]["completeMessage"] = "noSuchLine";
    write("quests", quests);
    json items = read("items");
    // One row with three problems: its id repeats one that is already in use, and both its dungeon
    // and its effect refer to nothing.
    items.push_back(
        {{"id", "ring_a1"}, {"name", "Ring"}, {"type", "ring"}, {"dungeon", "nowhere"}, {"effect", "x"}});
    write("items", items);
    json weekly = read("weeklyEvent");
    // A reward and a modifier pair are texts split at the star, so the bad name has to be found
    // inside the text. The report must mention nobody here and tiny on the next line.
    weekly[0]["reward4"] = "nobody*b";
    weekly[1]["modifier2"] = "giant*tiny";
    write("weeklyEvent", weekly);
    json messages = read("messages");
    messages[2]["actor"] = "wizard";
    write("messages", messages);
    json tiles = read("tiles");
    tiles[2]["dungeons"] = json::array({"atlantis"});
    write("tiles", tiles);

    // The broken files are still valid JSON, so the Embed loads them and the bad references
    // surface only in validateData.
    std::string report = joined(validateData(Embed(root.string())));
    // Each text is searched for on its own, so neither the order of the problems nor further ones
    // matter here. The report is printed on a failure.
    for (const char* expected : {"dungeons.json: row 7: number: 8 is not 7", "warrior_missing", "noSuchLine",
                                 "\"ring_a1\" comes back", "nowhere", "\"x\" is no \"id\" of effects",
                                 "nobody", "tiny", "atlantis", "\"wizard\" is no \"id\" of heroes"}) {
        SCOPED_TRACE(expected);
        EXPECT_NE(report.find(expected), std::string::npos) << report;
    }
}

TEST_F(BrokenData, malformedRowsAndFilesAreReportedNotThrown) {
    // Still a list, so loading accepts it; the row inside is a text where a record belongs.
    write("skills", json::array({"not a row"}));
    std::vector<std::string> problems;
    EXPECT_NO_THROW(problems = validateData(Embed(root.string())));
    EXPECT_NE(joined(problems).find("skills.json: row 0: \"not a row\" is not a keyed record"),
              std::string::npos)
        << joined(problems);

    // From here on the files are broken as raw text, and parseProblems reads the folder directly
    // because an Embed would throw. Two files are broken at once to show that the first bad one
    // does not end the search.
    std::ofstream(Embed::filePath(root.string(), "caves")) << "[{";
    // Valid JSON, but an object where a table has to be a list.
    std::ofstream(Embed::filePath(root.string(), "tiles")) << "{}";
    std::string parse = joined(DataValidator::parseProblems(root.string()));
    EXPECT_NE(parse.find("caves.json"), std::string::npos) << parse;
    EXPECT_NE(parse.find("tiles.json: not a list"), std::string::npos) << parse;
}

// Files that do not parse, or hold a key twice in one record, stop the check before the
// tables are read, and the message names the file and the place.
TEST_F(BrokenData, filesThatDoNotParseAreNamedExactly) {
    struct Case {
        const char* file;
        // Takes the file's present text and returns the broken one; some cases ignore the input
        // and replace everything.
        std::function<std::string(std::string)> breakIt;
        std::string expected;
    };
    // Calling replace with length 0 inserts before the first match, so the second "health" lands
    // in row 0 and the second "hub" inside Maps. The text "[{" has two characters, so the parser
    // meets the end of input at column 3.
    const std::vector<Case> cases{
        {"items", [](std::string) { return std::string("[{"); },
         "parse error at line 1, column 3: syntax error while parsing object key - unexpected end of input; "
         "expected string literal"},
        {"enemies", [](std::string) { return std::string("[{\"id\": 1e400}]"); },
         "number overflow parsing '1e400'"},
        {"enemies",
         [](std::string text) { return text.replace(text.find("\"health\""), 0, "\"health\": 1, "); },
         "row 0: health: appears twice"},
        {Embed::MAIN_FILE,
         [](std::string text) { return text.replace(text.find("\"hub\""), 0, "\"hub\": [], "); },
         "Maps.hub: appears twice"},
        {"bosses", [](std::string) { return std::string(R"([{"id": "a", "heroPos": [{"x": 1, "x": 2}]}])"); },
         "row 0: heroPos[0].x: appears twice"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.expected);
        // Starts each case from an unbroken copy; otherwise the file broken by the case before
        // would add its own problem to the exact report.
        SetUp();
        std::string path = Embed::filePath(root.string(), c.file);
        std::ifstream in(path);
        // The whole text must be in memory before the next statement, because opening the output
        // stream empties the file.
        std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        std::ofstream(path) << c.breakIt(text);
        EXPECT_EQ(joined(DataValidator::check(root.string())), path + ": " + c.expected + "\n");
        // Loading refuses the same file that the check has named.
        EXPECT_THROW(Embed embed(root.string()), std::runtime_error);
    }
}

TEST_F(BrokenData, theStartUpCheckSaysEveryProblemAndStops) {
    std::ostringstream out;
    EXPECT_EQ(DataValidator::startUpCheck(QUILLMERE_DATA_DIR, out), 0);
    // The same stream takes the second report, so it has to be empty here for the exact comparison
    // at the end to hold.
    EXPECT_EQ(out.str(), "");
    json enemies = read("enemies");
    enemies[0]["health"] = "lots";
    enemies[1]["herd"] = 1000000000;
    write("enemies", enemies);
    // The result works as an exit code: 0 for sound data, 1 once there is a problem, with a
    // closing line that counts them.
    EXPECT_EQ(DataValidator::startUpCheck(root.string(), out), 1);
    std::string file = Embed::filePath(root.string(), "enemies");
    EXPECT_EQ(out.str(), file + ": row 0: health: \"lots\" is not a number\n" + file +
                             ": row 1: herd: 1000000000 is above 20\n"
                             "quillmere: the data has 2 problem(s); the game does not start\n");
}

TEST_F(BrokenData, aMalformedSchemaIsNamed) {
    fs::path schema = root / "schema.json";
    // The schema has a misspelt key, "knd", while the data beside it stays sound, so the error can
    // only come from reading the schema.
    std::ofstream(schema)
        << R"({"files": {"heroes": {"row": {"kind": "record", "fields": {"id": {"knd": "text"}}}}}})";
    try {
        Embed embed(root.string());
        DataValidator validator(embed, schema.string());
        // Reached only when the constructor did not throw. The try block is used because the exact
        // message is checked as well.
        ADD_FAILURE() << "no error";
    } catch (const std::runtime_error& error) {
        EXPECT_EQ(std::string(error.what()),
                  schema.string() + ": files.heroes.row.fields.id.knd: unknown schema key");
    }
}
