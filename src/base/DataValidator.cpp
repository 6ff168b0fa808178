/*
 * Puts the loaded data through the schema one file at a time and gathers a line of text per
 * problem, then adds the checks that need code. `run` drives it: `checkFile` hands the schema
 * three callbacks that lead back into `known`, `rule` and `problem`, and the content and story
 * checks follow only while the list is still empty. `check` starts from a folder instead of loaded
 * data and turns exceptions into lines of the same list, so its caller has just one result to look
 * at.
 */
#include "base/DataValidator.h"

#include <memory>
#include <stdexcept>

#include "base/CloudWordTable.h"
#include "base/ContentChecks.h"
#include "base/Embed.h"
#include "base/JsonHelper.h"
#include "base/StoryChecks.h"

using nlohmann::json;

namespace {

// The most of one item a weekly reward may give.
constexpr long MAX_REWARD_COUNT = 100000;

// The main file comes first and the tables follow in load order, which is also the order in which
// their problems are listed.
std::vector<std::string> fileNames() {
    std::vector<std::string> names{Embed::MAIN_FILE};
    names.insert(names.end(), Embed::TABLE_NAMES.begin(), Embed::TABLE_NAMES.end());
    return names;
}

}  // namespace

// Only a reference to `data` is kept, so the `Embed` must outlive the validator.
DataValidator::DataValidator(const Embed& data, const std::string& schemaPath)
    : embed(data), schema(DataSchema::fromFile(schemaPath)) {}

// A malformed schema throws out of here, while `check` gives it back as a line.
std::vector<std::string> validateData(const Embed& embed) {
    return DataValidator(embed).run();
}

// The path hangs on the built-in data folder, not on the folder being checked: `check` with
// another folder and no second argument still uses this schema.
std::string DataValidator::defaultSchemaPath() {
    return std::string(QUILLMERE_DATA_DIR) + "/schema.json";
}

// Both members are emptied first, so that a second run neither repeats old problems nor answers
// from ids indexed earlier.
std::vector<std::string> DataValidator::run() {
    problems.clear();
    indexes.clear();
    for (const std::string& name : fileNames()) {
        if (!schema.describes(name)) {
            problem(Embed::filePath(embed.dataFolder, name), "",
                    "the data schema does not describe this file");
            continue;
        }
        // The names come from `fileNames`, so past the main file each one is in TABLE_NAMES and
        // `table` does not give null.
        checkFile(name, name == Embed::MAIN_FILE ? embed.json : embed.table(name)->data);
    }
    // The opposite direction of the loop above: a file the schema describes but `Embed` has no
    // table for.
    for (const std::string& name : schema.files()) {
        if (name != Embed::MAIN_FILE && !embed.table(name))
            problem("schema", "files." + name, "no data file of that name is loaded");
    }
    // This runs even when the schema check found problems, so it can meet rows of the wrong kind.
    // Lines noted before a throw stay in the list.
    try {
        checkCloudTexts();
    } catch (const std::exception& error) {
        problem("cloud texts", "", std::string("the check stopped: ") + error.what());
    }
    // What the rules draw from the content (pools, named rows, looked-up names), once every
    // field is sound, so that a broken field is named once.
    if (problems.empty())
        for (const std::string& line : ContentChecks(embed).run()) problem("content", "", line);
    // The list is tested again because the content checks may just have added to it; their
    // problems hold the story checks back.
    if (problems.empty())
        for (const std::string& line : StoryChecks(embed).run()) problem("story", "", line);
    return problems;
}

void DataValidator::checkFile(const std::string& name, const json& value) {
    std::string file = Embed::filePath(embed.dataFolder, name);
    // A malformed schema stops only the file that meets it; the others still report.
    try {
        // `known` throws for a reference without a dot or with an unknown table, and `rule` for an
        // unknown rule name. These are mistakes of the schema, not of the data.
        schema.check(
            name, value, [this](const std::string& ref, const std::string& text) { return known(ref, text); },
            [this](const std::string& rule, const json& field) { return this->rule(rule, field); },
            [this, &file](const std::string& where, const std::string& what) { problem(file, where, what); });
    } catch (const std::exception& error) {
        problem(file, "", std::string("the check stopped: ") + error.what());
    }
}

// Each file is read afresh inside its own try, so one bad file does not hide the next. The outer
// shape is tested as the `Embed` constructor does it: an object for the main file, an array for a
// table.
std::vector<std::string> DataValidator::parseProblems(const std::string& dataFolder) {
    std::vector<std::string> found;
    for (const std::string& name : fileNames()) {
        try {
            json value = Embed::readFile(Embed::filePath(dataFolder, name));
            bool main = name == Embed::MAIN_FILE;
            if (main ? !value.is_object() : !value.is_array())
                found.push_back(Embed::filePath(dataFolder, name) + ": " +
                                (main ? "not a keyed record" : "not a list of rows"));
        } catch (const std::exception& error) {
            // `readFile` already puts the path in front of its message, so none is added here.
            found.push_back(error.what());
        }
    }
    return found;
}

std::vector<std::string> DataValidator::check(const std::string& dataFolder, const std::string& schemaPath) {
    std::unique_ptr<Embed> embed;
    try {
        embed = std::make_unique<Embed>(dataFolder);
    } catch (const std::exception& error) {
        // Loading stops at the first bad file; list them all.
        std::vector<std::string> found = parseProblems(dataFolder);
        // If the second reading finds nothing wrong, the first error is reported instead. A failed
        // load must not give an empty list, since `startUpCheck` takes that as sound data.
        return found.empty() ? std::vector<std::string>{error.what()} : found;
    }
    try {
        // The constructor reads the schema, so it has to stay inside this try as well.
        return DataValidator(*embed, schemaPath).run();
    } catch (const std::exception& error) {
        return {error.what()};
    }
}

int DataValidator::startUpCheck(const std::string& dataFolder, std::ostream& out) {
    std::vector<std::string> found = check(dataFolder);
    if (found.empty()) return 0;
    for (const std::string& line : found) out << line << "\n";
    out << "quillmere: the data has " << found.size() << " problem(s); the game does not start\n";
    out.flush();
    return 1;
}

// An empty `where` is left out together with its colon: "items.json", "row 3", "bad" gives
// "items.json: row 3: bad", and without the place "items.json: bad".
void DataValidator::problem(const std::string& file, const std::string& where, const std::string& what) {
    problems.push_back(file + ": " + (where.empty() ? what : where + ": " + what));
}

// Not const, because the first question about a reference builds its index.
bool DataValidator::known(const std::string& ref, const std::string& text) {
    return index(ref).count(text) > 0;
}

// Gives the set of texts for a reference, built at the first request and kept until `run` clears
// it. The reference split at its first dot gives table and field: "enemies.id" collects the "id"
// of every row of enemies. The returned reference stays good while further sets are added, since
// an unordered_map does not move its elements.
const std::unordered_set<std::string>& DataValidator::index(const std::string& ref) {
    auto found = indexes.find(ref);
    if (found != indexes.end()) return found->second;
    std::size_t dot = ref.find('.');
    if (dot == std::string::npos)
        throw std::runtime_error("the schema's reference \"" + ref + "\" names no field");
    std::string tableName = ref.substr(0, dot);
    std::string field = ref.substr(dot + 1);
    std::unordered_set<std::string> entries;
    if (tableName == Embed::MAIN_FILE) {
        // A section of the main file: the entries of a list, or the keys of a record.
        auto section = embed.json.find(field);
        // A section that is absent or of another kind leaves the set empty, so every lookup in it
        // fails; an unknown table below throws instead.
        if (section != embed.json.end() && section->is_array()) {
            for (const json& entry : *section)
                if (auto text = JsonHelper::textForm(entry)) entries.insert(*text);
        } else if (section != embed.json.end() && section->is_object()) {
            for (const auto& [key, entry] : section->items()) entries.insert(key);
        }
    } else {
        const JsonHelper* table = embed.table(tableName);
        if (!table) throw std::runtime_error("the schema's reference \"" + ref + "\" names no table");
        for (const json& row : table->data) {
            // A row that is no object is treated like one without the field: it adds nothing to
            // the set.
            auto value = row.is_object() ? row.find(field) : row.end();
            if (value == row.end()) continue;
            if (auto text = JsonHelper::textForm(*value)) entries.insert(*text);
        }
    }
    // Stored only once complete. A throw above stores nothing, so the next question about the same
    // reference throws again.
    return indexes.emplace(ref, std::move(entries)).first->second;
}

// An empty result means the value is sound, any other text is the problem. An unknown name throws,
// as no value could put it right.
std::string DataValidator::rule(const std::string& name, const json& value) {
    if (name == "reward" && value.is_string()) return reward(value.get<std::string>());
    if (name == "reward") return value.dump() + " is not a text";
    throw std::runtime_error("the schema names no rule \"" + name + "\"");
}

// A weekly reward: "id*count" gives that many of an item, "id*b" a fight with a monster.
std::string DataValidator::reward(const std::string& text) {
    std::size_t star = text.find('*');
    // Exactly one star is allowed: "ring" and "ring*2*3" are both refused here.
    if (star == std::string::npos || text.find('*', star + 1) != std::string::npos)
        return json(text).dump() + " is not \"id*count\" or \"id*b\"";
    std::string id = text.substr(0, star);
    std::string count = text.substr(star + 1);
    // The letter is handled before the item lookup, because with it the id belongs to enemies and
    // no count follows.
    if (count == "b") return known("enemies.id", id) ? "" : json(id).dump() + " is no \"id\" of enemies";
    if (!known("items.id", id)) return json(id).dump() + " is no \"id\" of items";
    // Six digits are enough for the limit of 100000 and keep `stol` well inside the range of long.
    // Signs, blanks and an empty count fail here; "007" passes and counts as 7.
    bool digits =
        !count.empty() && count.size() <= 6 && count.find_first_not_of("0123456789") == std::string::npos;
    // `digits` must be tested first, since `stol` throws on text without a number. "0" and
    // "100001" have valid digits but fall outside the range.
    if (!digits || std::stol(count) < 1 || std::stol(count) > MAX_REWARD_COUNT)
        return "count \"" + count + "\" is no whole number from 1 to " + std::to_string(MAX_REWARD_COUNT);
    return "";
}

// Goes down through records and lists and tests each text it meets, keys included. Numbers,
// booleans and null pass untested. `where` is handed down unchanged, so a text deep inside a row
// is reported under the row alone.
void DataValidator::expectSurvives(const json& value, const std::string& file, const std::string& where) {
    if (value.is_string()) {
        const std::string& s = value.get_ref<const std::string&>();
        if (!CloudWordTable::survives(s))
            problem(file, where,
                    "\"" + s + "\" comes back from the cloud as \"" +
                        CloudWordTable::decompress(CloudWordTable::compress(s)) + "\"");
    } else if (value.is_object()) {
        for (const auto& [key, item] : value.items()) {
            // The key is wrapped as a JSON text so that it takes the string branch above.
            expectSurvives(json(key), file, where);
            expectSurvives(item, file, where);
        }
    } else if (value.is_array()) {
        for (const json& item : value) expectSurvives(item, file, where);
    }
}

void DataValidator::checkCloudTexts() {
    std::string heroes = Embed::filePath(embed.dataFolder, "heroes");
    for (std::size_t i = 0; i < embed.heroes.size(); ++i) {
        const json& row = embed.heroes.data[i];
        // `value` throws on anything but an object, which would end the whole cloud check at this
        // row.
        if (!row.is_object()) continue;
        for (const char* field : {"id", "name"})
            expectSurvives(row.value(field, json()), heroes, "row " + std::to_string(i) + ": " + field);
    }
    // Item records travel whole: every key and text of a row must come back.
    std::string items = Embed::filePath(embed.dataFolder, "items");
    for (std::size_t i = 0; i < embed.items.size(); ++i)
        expectSurvives(embed.items.data[i], items, "row " + std::to_string(i));
    // Of the effects only the keys are tested, not the records under them.
    auto effects = embed.json.find("Effects");
    if (effects == embed.json.end() || !effects->is_object()) return;
    for (const auto& [key, record] : effects->items())
        expectSurvives(json(key), Embed::filePath(embed.dataFolder, Embed::MAIN_FILE), "Effects");
}
