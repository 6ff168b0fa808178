/*
 * Cross-checks the loaded game tables against each other and returns the faults as readable lines
 * instead of stopping at the first. run() goes through a list of member checks, which walk the
 * tables in the Embed and hand each finding to problem(), so the shared list keeps the order in
 * which faults were met. The checks lean on a few helpers: checkUnique for keys, expectRow for
 * references between tables, expectEffectType for effect lists and expectSurvives for cloud texts.
 * rowName supplies the wording that says where a fault lies. parseProblems stands apart: it is
 * static and reads the files from a folder, so it works without a loaded Embed.
 */
#include "frame/DataValidator.h"

#include <array>
#include <filesystem>
#include <set>

#include "frame/CloudWordTable.h"
#include "frame/ContentChecks.h"
#include "frame/Embed.h"
#include "frame/JsonHelper.h"

using nlohmann::json;

namespace {

// The fixed row counts of the tables whose rows are all known.
constexpr std::array<std::pair<const char*, std::size_t>, 7> ROW_COUNTS{{{"heroes", 6},
                                                                         {"quests", 32},
                                                                         {"effects", 55},
                                                                         {"dungeons", 13},
                                                                         {"skills", 13},
                                                                         {"weeklyEvent", 3},
                                                                         {"modifiers", 11}}};

constexpr std::array<const char*, 12> MAIN_KEYS{
    "GoldDrop",    "EquipmentDrop", "ConsumableDrop", "AscensionDropPenalty",
    "EquipZ",      "Parts",         "Rarities",       "Buffs",
    "UniqueCombo", "Offers",        "Prefixes",       "Suffixes"};

// The result has at least one part: "a*b" gives "a" and "b", "a*" gives "a" and "", and an empty
// text gives a single "". Callers rely on this, since a missing field arrives as an empty text,
// yields one empty id and so fails a count of two or a lookup.
std::vector<std::string> split(const std::string& text, char separator) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (std::size_t at = text.find(separator); at != std::string::npos; at = text.find(separator, start)) {
        parts.push_back(text.substr(start, at - start));
        start = at + 1;
    }
    parts.push_back(text.substr(start));
    return parts;
}

// A missing field, a field of another type and a row that is not a keyed record come out alike as
// an empty text, so this does not throw on a malformed row. Callers that must tell a missing field
// from an empty one ask row.contains first.
std::string text(const json& row, const char* key) {
    auto it = row.find(key);
    return it != row.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// The first of the three keys that the row has is added in its JSON form, so a text keeps its
// quotes: row 3 of quests with label "intro" becomes quests[3] ("intro"). A row that is no record
// holds none of the keys and is named by its position alone.
std::string rowName(std::string_view table, std::size_t i, const json& row) {
    std::string name = std::string(table) + "[" + std::to_string(i) + "]";
    for (const char* key : {"id", "label", "name"}) {
        if (row.contains(key)) return name + " (" + row[key].dump() + ")";
    }
    return name;
}

// A keyed field of the main data file, or an empty record or list when it is missing.
const json& section(const json& main, const char* key, const json& fallback) {
    // The type of the fallback decides what is accepted: with EMPTY_RECORD a list under this key
    // counts as missing. The result is a reference into main or to the fallback itself, so a
    // fallback must outlive its use; a temporary would leave the caller with a dangling reference.
    auto it = main.find(key);
    return it != main.end() && it->type() == fallback.type() ? *it : fallback;
}

// These live as long as the program because section() hands out references to them, and
// checkMonsters goes on to keep pointers to rows it reached through section().
const json EMPTY_RECORD = json::object();
const json EMPTY_LIST = json::array();

bool oneOf(const std::string& value, std::initializer_list<const char*> options) {
    for (const char* option : options)
        if (value == option) return true;
    return false;
}

}  // namespace

// Only the reference is kept, so the Embed must outlive the validator.
DataValidator::DataValidator(const Embed& data) : embed(data) {}

std::vector<std::string> validateData(const Embed& embed) {
    return DataValidator(embed).run();
}

std::vector<std::string> DataValidator::run() {
    // Makes a second run on the same object start afresh instead of repeating the earlier
    // findings.
    problems.clear();
    using Check = void (DataValidator::*)();
    // The order here is the order of the report. The shapes come first, so a row that is not a
    // record is named before a later check stops on it. The text beside each method appears just
    // in the "check stopped" line. A new check needs an entry here, with the array size raised to
    // match.
    const std::array<std::pair<const char*, Check>, 11> checks{
        {{"shapes", &DataValidator::checkShapes},
         {"dungeons", &DataValidator::checkDungeons},
         {"heroes", &DataValidator::checkHeroesAndSkills},
         {"quests", &DataValidator::checkQuestsAndMessages},
         {"weeklyEvent", &DataValidator::checkWeeklyEvent},
         {"tiles", &DataValidator::checkTiles},
         {"monsters", &DataValidator::checkMonsters},
         {"items", &DataValidator::checkItems},
         {"bulletPatterns", &DataValidator::checkPatterns},
         {"GameData", &DataValidator::checkGameData},
         {"cloud texts", &DataValidator::checkCloudTexts}}};
    // A malformed row stops only the check that meets it; the others still report.
    for (const auto& [name, check] : checks) {
        // JSON access throws on a wrong type, for instance value() on a row that is not a record.
        // What the check reported before the throw stays in the list, but the rows after the bad
        // one go unchecked until it is mended.
        try {
            (this->*check)();
        } catch (const std::exception& error) {
            problem(std::string("the ") + name + " check stopped: " + error.what());
        }
    }
    // What the rules draw from the content (pools, named rows, looked-up names).
    for (std::string& line : ContentChecks(embed).run()) problem(std::move(line));
    return problems;
}

std::vector<std::string> DataValidator::parseProblems(const std::string& dataFolder) {
    std::vector<std::string> found;
    // The main file goes in front of the tables, and its name is used again below to choose which
    // top-level shape to expect.
    std::vector<std::string> names{Embed::MAIN_FILE};
    names.insert(names.end(), Embed::TABLE_NAMES.begin(), Embed::TABLE_NAMES.end());
    for (const std::string& name : names) {
        try {
            // Each file has its own try, so one that cannot be read or parsed does not hide the
            // state of the next.
            json value = Embed::readFile(Embed::filePath(dataFolder, name));
            bool main = name == Embed::MAIN_FILE;
            // Parsing alone is not enough: the main file must hold a record and the tables must
            // hold lists. A table file containing {} parses, yet is listed as "not a list of
            // rows".
            if (main ? !value.is_object() : !value.is_array())
                found.push_back(name + ": " + (main ? "not a keyed record" : "not a list of rows"));
        } catch (const std::exception& error) {
            found.push_back(error.what());
        }
    }
    return found;
}

void DataValidator::problem(std::string message) {
    problems.push_back(std::move(message));
}

void DataValidator::checkShapes() {
    for (const char* name : Embed::TABLE_NAMES) {
        const JsonHelper& table = *embed.table(name);
        // Works on the raw rows, as a row that is no record has no id to be named by; its position
        // is the one thing that can be reported.
        for (std::size_t i = 0; i < table.size(); ++i)
            if (!table.data[i].is_object())
                problem(std::string(name) + "[" + std::to_string(i) + "]: not a keyed record");
    }
    // Adding or removing a row in one of these tables means changing its number in ROW_COUNTS too.
    // Tables that are not listed there may have any length.
    for (const auto& [name, count] : ROW_COUNTS) {
        std::size_t size = embed.table(name)->size();
        if (size != count)
            problem(std::string(name) + ": " + std::to_string(size) + " rows, expected " +
                    std::to_string(count));
    }
}

// Values are compared in their text form. The first row with a value is accepted and the later
// ones are reported, so three rows sharing one id give two lines. A row without a usable value
// gets its own message and takes no part in the comparison.
void DataValidator::checkUnique(const JsonHelper& table, std::string_view tableName, const char* key) {
    std::set<std::string> seen;
    for (std::size_t i = 0; i < table.size(); ++i) {
        const json& row = table.data[i];
        auto value = row.is_object() ? JsonHelper::textForm(row.value(key, json())) : std::nullopt;
        if (!value)
            problem(rowName(tableName, i, row) + ": no \"" + key + "\"");
        else if (!seen.insert(*value).second)
            problem(rowName(tableName, i, row) + ": \"" + key + "\" " + *value + " is not unique");
    }
}

void DataValidator::expectRow(const JsonHelper& table, std::string_view tableName, const char* key,
                              const json& value, const std::string& where) {
    if (value.is_null() || !table.findFirst({key}, {value}))
        problem(where + ": " + value.dump() + " is no \"" + key + "\" of " + std::string(tableName));
}

// Entries are matched against the keys of the "Effects" record in the main data, not against the
// effects table. A null list is accepted, as a row need not have effects. An entry must be a
// record whose "type" is a known key; if the "Effects" record itself is missing, each entry is
// reported.
void DataValidator::expectEffectType(const json& entries, const std::string& where) {
    if (entries.is_null()) return;
    if (!entries.is_array()) return problem(where + ": \"effects\" is not a list");
    const json& known = section(embed.json, "Effects", EMPTY_RECORD);
    for (const json& entry : entries) {
        std::string type = entry.is_object() ? text(entry, "type") : "";
        if (type.empty() || !known.contains(type))
            problem(where + ": effect entry " + entry.dump() + " names no GameData \"Effects\" record");
    }
}

// Descends through records and lists down to the texts. For ["a", {"b": 3}] it tests "a" and the
// key "b"; numbers, booleans and null have no text to lose and pass, which also means that a
// missing field passes.
void DataValidator::expectSurvives(const json& value, const std::string& where) {
    if (value.is_string()) {
        const std::string& s = value.get_ref<const std::string&>();
        if (!CloudWordTable::survives(s))
            problem(where + ": \"" + s + "\" comes back from the cloud as \"" +
                    CloudWordTable::decompress(CloudWordTable::compress(s)) + "\"");
    } else if (value.is_object()) {
        for (const auto& [key, item] : value.items()) {
            // The key is wrapped as a JSON text so that it takes the string branch above; keys
            // must survive the word table just as values do.
            expectSurvives(json(key), where);
            expectSurvives(item, where);
        }
    } else if (value.is_array()) {
        for (const json& item : value) expectSurvives(item, where);
    }
}

void DataValidator::checkDungeons() {
    const JsonHelper& dungeons = embed.dungeons;
    checkUnique(dungeons, "dungeons", "id");
    for (std::size_t i = 0; i < dungeons.size(); ++i) {
        const json& row = dungeons.data[i];
        // The first dungeon must have number 0, the next 1, and so on, so inserting a row in the
        // middle means renumbering those after it. The comparison is made on doubles, so 3 and 3.0
        // both fit position 3.
        json number = row.is_object() ? row.value("number", json()) : json();
        if (!number.is_number() || number.get<double>() != static_cast<double>(i))
            problem(rowName("dungeons", i, row) + ": \"number\" " + number.dump() + " is not its position " +
                    std::to_string(i));
    }
}

void DataValidator::checkHeroesAndSkills() {
    checkUnique(embed.heroes, "heroes", "id");
    checkUnique(embed.skills, "skills", "id");
    for (std::size_t i = 0; i < embed.heroes.size(); ++i) {
        const json& row = embed.heroes.data[i];
        json skills = row.value("skills", json());
        if (!skills.is_array() || skills.size() != 2)
            problem(rowName("heroes", i, row) + ": needs two \"skills\"");
        // A list of the wrong length still has its ids looked up, so a hero with three skills, one
        // of them unknown, gets both messages in one run.
        if (skills.is_array())
            for (const json& id : skills)
                expectRow(embed.skills, "skills", "id", id, rowName("heroes", i, row));
    }
    for (std::size_t i = 0; i < embed.skills.size(); ++i) {
        const json& row = embed.skills.data[i];
        expectRow(embed.effects, "effects", "id", row.value("effect", json()), rowName("skills", i, row));
        // "effect" is required of a skill, while "effectUpgraded" may be left out but must name an
        // existing effect when present.
        if (row.contains("effectUpgraded"))
            expectRow(embed.effects, "effects", "id", row["effectUpgraded"], rowName("skills", i, row));
    }
}

void DataValidator::checkQuestsAndMessages() {
    checkUnique(embed.quests, "quests", "label");
    checkUnique(embed.messages, "messages", "label");
    // These two labels must exist whether or not a message or quest refers to them.
    for (const char* label : {"start", "loaded"})
        expectRow(embed.messages, "messages", "label", label, "the dialogue");
    for (std::size_t i = 0; i < embed.quests.size(); ++i) {
        const json& row = embed.quests.data[i];
        if (text(row, "completeEvent").empty()) problem(rowName("quests", i, row) + ": no \"completeEvent\"");
        if (row.contains("completeMessage"))
            expectRow(embed.messages, "messages", "label", row["completeMessage"], rowName("quests", i, row));
    }
    for (std::size_t i = 0; i < embed.messages.size(); ++i) {
        const json& row = embed.messages.data[i];
        std::string where = rowName("messages", i, row);
        if (row.contains("next")) expectRow(embed.messages, "messages", "label", row["next"], where);
        // The speaker is a hero or one of the keep's two figures.
        if (row.contains("actor") && !oneOf(text(row, "actor"), {"beastmaster", "shopKeeper"}))
            expectRow(embed.heroes, "heroes", "id", row["actor"], where);
        // One message can name several quests: "a*b" looks up "a" and "b" separately. A "quest"
        // field that is present but empty is looked up as an empty label.
        if (row.contains("quest"))
            for (const std::string& label : split(text(row, "quest"), '*'))
                expectRow(embed.quests, "quests", "label", label, where);
    }
}

void DataValidator::checkWeeklyEvent() {
    checkUnique(embed.modifiers, "modifiers", "id");
    for (std::size_t i = 0; i < embed.weeklyEvent.size(); ++i) {
        const json& row = embed.weeklyEvent.data[i];
        std::string where = rowName("weeklyEvent", i, row);
        // The weekly rows pack lists into one text with "*". A row without "heroes" splits into
        // one empty id, which fails the count and is then looked up as well.
        std::vector<std::string> heroes = split(text(row, "heroes"), '*');
        if (heroes.size() != 2) problem(where + ": \"heroes\" must name two heroes");
        for (const std::string& id : heroes) expectRow(embed.heroes, "heroes", "id", id, where);
        expectRow(embed.dungeons, "dungeons", "id", row.value("dungeon", json()), where);
        expectRow(embed.modifiers, "modifiers", "id", row.value("modifier1", json()), where);
        for (const std::string& id : split(text(row, "modifier2"), '*'))
            expectRow(embed.modifiers, "modifiers", "id", id, where);
        for (int n = 1; n <= 5; ++n) {
            // The second part selects the table: "rat*b" looks for "rat" among the enemies, while
            // "potion*3" looks for "potion" among the items and takes 3 as the count. A count with
            // a sign or a point, such as "-1" or "1.5", is reported, and so is "0".
            std::vector<std::string> reward = split(text(row, ("reward" + std::to_string(n)).c_str()), '*');
            if (reward.size() != 2) {
                problem(where + ": reward" + std::to_string(n) + " is not \"id*count\" or \"id*b\"");
            } else if (reward[1] == "b") {
                expectRow(embed.enemies, "enemies", "id", reward[0], where);
            } else {
                expectRow(embed.items, "items", "id", reward[0], where);
                if (reward[1].find_first_not_of("0123456789") != std::string::npos || reward[1] == "0")
                    problem(where + ": reward" + std::to_string(n) + " count \"" + reward[1] +
                            "\" is no number");
            }
        }
    }
}

void DataValidator::checkTiles() {
    for (std::size_t i = 0; i < embed.tiles.size(); ++i) {
        const json& row = embed.tiles.data[i];
        std::string where = rowName("tiles", i, row);
        // Tile ids are positions counted from one: the row at index 0 must have id 1. Inserting a
        // tile therefore shifts the ids of those after it.
        if (row.value("id", json()) != json(i + 1))
            problem(where + ": \"id\" must be " + std::to_string(i + 1));
        if (!oneOf(text(row, "type"), {"floor", "wall"}))
            problem(where + ": \"type\" is neither floor nor wall");
        // An empty list is a fault. A tile meant for no dungeon says so with "NONE", which is let
        // through without a lookup.
        json list = row.value("dungeons", json());
        if (!list.is_array() || list.empty()) problem(where + ": \"dungeons\" must be a list of dungeon ids");
        if (list.is_array())
            for (const json& id : list)
                if (id != "NONE") expectRow(embed.dungeons, "dungeons", "id", id, where);
    }
}

void DataValidator::checkMonsters() {
    checkUnique(embed.enemies, "enemies", "id");
    // Enemies, bosses and the "Enemies" record of the main data are collected here so that one
    // loop can apply the shared rules. The pointers refer to rows inside the Embed and copy
    // nothing, so the Embed must not change during the check.
    std::vector<std::pair<std::string, const json*>> rows;
    for (std::size_t i = 0; i < embed.enemies.size(); ++i)
        rows.emplace_back(rowName("enemies", i, embed.enemies.data[i]), &embed.enemies.data[i]);
    for (std::size_t i = 0; i < embed.bosses.size(); ++i) {
        const json& row = embed.bosses.data[i];
        rows.emplace_back(rowName("bosses", i, row), &row);
        // Stricter than the shared loop below: a boss must name a real dungeon, so "spawn",
        // "summon" and "TRASH" do not do for it.
        expectRow(embed.dungeons, "dungeons", "id", row.value("dungeon", json()), rowName("bosses", i, row));
    }
    for (const auto& [key, row] : section(embed.json, "Enemies", EMPTY_RECORD).items())
        rows.emplace_back("GameData Enemies " + key, &row);
    for (const auto& [where, row] : rows) {
        std::string dungeon = text(*row, "dungeon");
        if (!oneOf(dungeon, {"spawn", "summon", "TRASH"}))
            expectRow(embed.dungeons, "dungeons", "id", row->value("dungeon", json()), where);
        if (row->contains("bulletPattern"))
            expectRow(embed.bulletPatterns, "bulletPatterns", "id", (*row)["bulletPattern"], where);
        expectEffectType(row->value("effects", json()), where);
    }
}

void DataValidator::checkItems() {
    checkUnique(embed.items, "items", "id");
    // Gear types come from "Parts" in the main data, so a new kind of gear is allowed by adding it
    // there. If "Parts" is missing, types other than consumable, gold and gem are reported.
    const json& parts = section(embed.json, "Parts", EMPTY_LIST);
    for (std::size_t i = 0; i < embed.items.size(); ++i) {
        const json& row = embed.items.data[i];
        std::string where = rowName("items", i, row);
        std::string type = text(row, "type");
        if (!oneOf(type, {"consumable", "gold", "gem"}) &&
            std::find(parts.begin(), parts.end(), type) == parts.end())
            problem(where + ": \"type\" \"" + type + "\" is no gear part, consumable, gold or gem");
        if (text(row, "name").empty()) problem(where + ": no \"name\"");
        std::string dungeon = text(row, "dungeon");
        if (!oneOf(dungeon, {"all", "event", "TRASH"}))
            expectRow(embed.dungeons, "dungeons", "id", row.value("dungeon", json()), where);
        // "effect" is an id in the effects table, whereas "effects" further down is a list checked
        // against the "Effects" record of the main data.
        if (row.contains("effect")) expectRow(embed.effects, "effects", "id", row["effect"], where);
        if (row.contains("bulletPattern"))
            expectRow(embed.bulletPatterns, "bulletPatterns", "id", row["bulletPattern"], where);
        expectEffectType(row.value("effects", json()), where);
    }
    // Exactly one row may carry each name; none and two are reported with the same line.
    for (const char* name : {"Gold", "Gem"})
        if (embed.items.findAll({"name"}, {name}).size() != 1)
            problem(std::string("items: needs one row named ") + name);
}

void DataValidator::checkPatterns() {
    checkUnique(embed.bulletPatterns, "bulletPatterns", "id");
    for (std::size_t i = 0; i < embed.bulletPatterns.size(); ++i) {
        const json& row = embed.bulletPatterns.data[i];
        std::string where = rowName("bulletPatterns", i, row);
        // "spawns" points back into this same table. The lookup covers the whole table, so a
        // pattern may name one that stands further down.
        if (row.contains("spawns"))
            expectRow(embed.bulletPatterns, "bulletPatterns", "id", row["spawns"], where);
        if (row.contains("effect")) expectRow(embed.effects, "effects", "id", row["effect"], where);
    }
}

void DataValidator::checkGameData() {
    const json& main = embed.json;
    for (const char* key : MAIN_KEYS)
        if (!main.contains(key)) problem(std::string("GameData: no \"") + key + "\"");
    // The key holds the two items to be joined and the value holds the outcome: for {"sword*bow":
    // "lance"} the ids sword, bow and lance must all be items.
    for (const auto& [key, result] : section(main, "UniqueCombo", EMPTY_RECORD).items()) {
        std::vector<std::string> pair = split(key, '*');
        if (pair.size() != 2) problem("GameData UniqueCombo: key \"" + key + "\" is not \"main*added\"");
        for (const std::string& id : pair)
            expectRow(embed.items, "items", "id", id, "GameData UniqueCombo " + key);
        expectRow(embed.items, "items", "id", result, "GameData UniqueCombo " + key);
    }
    // Here the item ids are the keys; the numbers they map to are not examined.
    for (const auto& [id, number] : section(main, "UniqueComboID", EMPTY_RECORD).items())
        expectRow(embed.items, "items", "id", id, "GameData UniqueComboID");
    for (const json& id : section(main, "ComboWeapons", EMPTY_LIST))
        expectRow(embed.items, "items", "id", id, "GameData ComboWeapons");
}

void DataValidator::checkCloudTexts() {
    for (std::size_t i = 0; i < embed.heroes.size(); ++i) {
        const json& row = embed.heroes.data[i];
        // Heroes are tested by id and name alone, since a missing field is null and passes here.
        // checkHeroesAndSkills is what reports a missing id.
        expectSurvives(row.value("id", json()), rowName("heroes", i, row));
        expectSurvives(row.value("name", json()), rowName("heroes", i, row));
    }
    // Item records travel whole: every key and text of a row must come back.
    for (std::size_t i = 0; i < embed.items.size(); ++i)
        expectSurvives(embed.items.data[i], rowName("items", i, embed.items.data[i]));
    for (const auto& [key, record] : section(embed.json, "Effects", EMPTY_RECORD).items())
        expectSurvives(json(key), "GameData Effects");
}
