/*
 * Loads the rules for the data files from a JSON schema and tests the content of one file at a
 * time against them. `fromFile` parses the text and `fromJson` lets a SchemaReader turn each entry
 * under "files" into a rule kept by file name; an unusable schema throws. `check` finds the rule,
 * hands single values to a SchemaChecker and then runs the tests that need the whole table,
 * passing what it finds to `report` rather than throwing.
 */
#include "base/DataSchema.h"

#include <fstream>
#include <sstream>
#include <stdexcept>
#include <unordered_map>
#include <unordered_set>

#include "base/JsonHelper.h"
#include "base/SchemaChecker.h"
#include "base/SchemaReader.h"

using nlohmann::json;

DataSchema DataSchema::fromFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error(path + ": cannot be read");
    std::stringstream text;
    text << in.rdbuf();
    json schema;
    try {
        schema = json::parse(text.str());
    } catch (const json::exception& error) {
        // Thrown again with the path in front, as the parser's message does not know which file it
        // read.
        throw std::runtime_error(path + ": " + error.what());
    }
    return fromJson(schema, path);
}

DataSchema DataSchema::fromJson(const json& schema, const std::string& source) {
    if (!schema.is_object() || !schema.contains("files") || !schema["files"].is_object())
        throw std::runtime_error(source + ": needs a keyed record \"files\"");
    DataSchema result;
    SchemaReader reader(schema, source);
    for (const auto& [name, entry] : schema["files"].items()) {
        result.fileSpecs[name] = reader.file(entry, "files." + name);
        // The JSON library walks a record by sorted key, so this order is alphabetical and not
        // that of the schema's text.
        result.fileOrder.push_back(name);
    }
    return result;
}

bool DataSchema::describes(std::string_view file) const {
    return fileSpecs.find(file) != fileSpecs.end();
}

void DataSchema::check(std::string_view file, const json& value, const Lookup& lookup, const Rule& rule,
                       const Report& report) const {
    auto found = fileSpecs.find(file);
    // A file without a rule is accepted silently; `describes` tells the two cases apart.
    if (found == fileSpecs.end()) return;
    const FileRule& spec = found->second;
    SchemaChecker checker(lookup, rule, report);
    const std::string none;
    // A file is either one record, tested as a whole, or a list of rows; the row rules below are
    // not reached for a record.
    if (spec.record) return checker.value(value, *spec.record, none);
    if (!value.is_array()) return report("", "not a list of rows");
    std::size_t size = value.size();
    // A wrong count is reported but does not end the check, so the rows present are still tested.
    if (spec.rows && size != *spec.rows)
        report("", std::to_string(size) + " rows, expected " + std::to_string(*spec.rows));
    if (size < spec.minRows)
        report("", std::to_string(size) + " rows, expected at least " + std::to_string(spec.minRows));
    for (std::size_t i = 0; i < size; ++i) checker.value(value[i], *spec.row, "row " + std::to_string(i));
    for (const std::string& field : spec.unique) checkUnique(value, field, report);
    if (spec.position) checkPosition(value, spec.position->first, spec.position->second, report);
    for (const auto& [field, wanted] : spec.mustHold) checkHeld(value, field, wanted, report);
}

void DataSchema::checkUnique(const json& rows, const std::string& field, const Report& report) {
    std::unordered_map<std::string, std::size_t> seen;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const json& row = rows[i];
        auto found = row.is_object() ? row.find(field) : row.end();
        if (found == row.end()) continue;
        auto text = JsonHelper::textForm(*found);
        if (!text) continue;
        // `emplace` keeps the first row that had the value, so with equal values in rows 2, 5 and
        // 9 both 5 and 9 are reported against row 2.
        auto [first, fresh] = seen.emplace(*text, i);
        if (!fresh)
            report("row " + std::to_string(i) + ": " + field, SchemaChecker::shown(*found) +
                                                                  " is not unique (also row " +
                                                                  std::to_string(first->second) + ")");
    }
}

void DataSchema::checkPosition(const json& rows, const std::string& field, long long from,
                               const Report& report) {
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const json& row = rows[i];
        auto found = row.is_object() ? row.find(field) : row.end();
        if (found == row.end()) continue;
        // With `from` at 1, row 0 must hold 1 and row 4 must hold 5. Rows without the field are
        // passed over but still take up a place.
        json expected = static_cast<long long>(i) + from;
        // The type is tested first, so the text "5" is refused whatever the loose comparison makes
        // of it.
        if (!found->is_number() || !JsonHelper::looseEquals(*found, expected))
            report("row " + std::to_string(i) + ": " + field,
                   SchemaChecker::shown(*found) + " is not " + expected.dump() + ", its place in the table");
    }
}

void DataSchema::checkHeld(const json& rows, const std::string& field, const std::vector<json>& wanted,
                           const Report& report) {
    std::unordered_set<std::string> held;
    for (const json& row : rows) {
        auto found = row.is_object() ? row.find(field) : row.end();
        if (found == row.end()) continue;
        if (auto text = JsonHelper::textForm(*found)) held.insert(*text);
    }
    // A wanted value that has no text form cannot be looked up and is reported as not held. With
    // an empty table all wanted values are reported.
    for (const json& one : wanted)
        if (auto text = JsonHelper::textForm(one); !text || !held.count(*text))
            report("", "no row has \"" + field + "\" " + one.dump());
}
