/*
 * Builds a tree of `FieldRule` objects by recursive descent: `spec` copies the rule named under
 * "use", lays the node's own keys over it through `apply` and `applyMore`, then adds the fields.
 * `file` hands a table's "row" or the main file's "record" to `spec` and reads the table rules
 * itself. The place string grows with the keys on the way down, so `fail` can name the exact spot.
 */
#include "base/SchemaReader.h"

#include <stdexcept>
#include <unordered_map>
#include <utility>

using nlohmann::json;

// `kinds` points into `schema` and is no copy, so the JSON must outlive this reader. Without a
// "kinds" entry it stays null, and `named` then refuses every name.
SchemaReader::SchemaReader(const json& schema, std::string source) : source(std::move(source)) {
    auto found = schema.find("kinds");
    if (found != schema.end()) kinds = &*found;
}

std::shared_ptr<FieldRule> SchemaReader::spec(const json& node, const std::string& where, int depth) {
    // Named kinds are expanded where they are used, so a kind whose "use" names itself would
    // recurse until the stack ran out. Nested specs raise the depth too: 0 to 32 pass and 33
    // fails.
    if (depth > 32) fail(where, "named kinds use each other in a circle");
    if (!node.is_object()) fail(where, "a spec must be a keyed record");
    auto spec = std::make_shared<FieldRule>();
    // Copied before the node's own keys are applied, because this assignment overwrites the whole
    // rule. A kind with min 1 and max 9, used with "min": 5, gives 5 to 9.
    if (node.contains("use")) *spec = *this->spec(named(node["use"], where), where, depth + 1);
    for (const auto& [key, value] : node.items()) apply(*spec, key, value, where + "." + key, depth);
    // Own fields come after `apply` has run "include", and assignment replaces an entry of the
    // same name, so they win over fields from "use" or an included group.
    if (node.contains("fields")) {
        for (const auto& [name, field] : node["fields"].items()) {
            std::string at = where + ".fields." + name;
            // Read from the field's own node, so a "required" inside the named kind it uses has no
            // effect here. The object test leaves a malformed field to `spec`, which fails with
            // its place.
            bool required = field.is_object() && field.value("required", false);
            spec->fields[name] = FieldEntry{this->spec(field, at, depth + 1), required};
        }
    }
    return spec;
}

FileRule SchemaReader::file(const json& node, const std::string& where) {
    FileRule file;
    if (!node.is_object()) fail(where, "a file's entry must be a keyed record");
    for (const auto& [key, value] : node.items()) fileKey(file, key, value, where + "." + key);
    // The two sides are equal when both rules are given or neither is.
    if (!file.row == !file.record) fail(where, "give either \"row\" or \"record\"");
    return file;
}

void SchemaReader::fail(const std::string& where, const std::string& what) const {
    throw std::runtime_error(source + ": " + where + ": " + what);
}

const json& SchemaReader::named(const json& name, const std::string& where) const {
    // `contains` must come before the lookup below, as `operator[]` on const JSON has no defined
    // result for a missing key. It also answers false when "kinds" is not an object.
    if (!name.is_string() || !kinds || !kinds->contains(name.get<std::string>()))
        fail(where, "no named kind " + name.dump());
    return (*kinds)[name.get<std::string>()];
}

double SchemaReader::number(const json& value, const std::string& where) const {
    if (!value.is_number()) fail(where, "must be a number");
    return value.get<double>();
}

std::size_t SchemaReader::count(const json& value, const std::string& where) const {
    // The JSON parser stores 3 as unsigned, -3 as signed and 3.0 as floating point, so of these
    // just 3 passes.
    if (!value.is_number_unsigned()) fail(where, "must be a whole number, 0 or more");
    return value.get<std::size_t>();
}

std::string SchemaReader::text(const json& value, const std::string& where) const {
    if (!value.is_string()) fail(where, "must be a text");
    return value.get<std::string>();
}

SchemaKind SchemaReader::kind(const json& value, const std::string& where) const {
    static const std::unordered_map<std::string, SchemaKind> names{
        {"any", SchemaKind::Any},      {"text", SchemaKind::Text},   {"number", SchemaKind::Number},
        {"whole", SchemaKind::Whole},  {"truth", SchemaKind::Truth}, {"list", SchemaKind::List},
        {"record", SchemaKind::Record}};
    auto found = names.find(text(value, where));
    if (found == names.end()) fail(where, "no kind " + value.dump());
    return found->second;
}

void SchemaReader::apply(FieldRule& spec, const std::string& key, const json& value, const std::string& where,
                         int depth) {
    // `spec` handles these three itself; without this return they would end in the unknown-key
    // failure of `applyMore`.
    if (key == "use" || key == "required" || key == "fields") return;
    if (key == "kind")
        spec.kind = kind(value, where);
    else if (key == "min")
        spec.min = number(value, where);
    else if (key == "max")
        spec.max = number(value, where);
    else if (key == "above")
        spec.above = number(value, where);
    else if (key == "ref")
        spec.ref = text(value, where);
    else if (key == "split")
        spec.split = text(value, where);
    else if (key == "rule")
        spec.rule = text(value, where);
    else if (key == "nonEmpty")
        spec.nonEmpty = value.is_boolean() && value.get<bool>();
    else if (key == "closed")
        spec.closed = value.is_boolean() && value.get<bool>();
    else if (key == "minItems")
        spec.minItems = count(value, where);
    else if (key == "maxItems")
        spec.maxItems = count(value, where);
    else if (key == "items")
        spec.items = this->spec(value, where, depth + 1);
    else if (key == "keys")
        spec.keys = this->spec(value, where, depth + 1);
    else if (key == "values")
        spec.values = this->spec(value, where, depth + 1);
    else
        applyMore(spec, key, value, where, depth);
}

void SchemaReader::fileKey(FileRule& file, const std::string& key, const json& value,
                           const std::string& where) {
    if (key == "row")
        file.row = spec(value, where);
    else if (key == "record")
        file.record = spec(value, where);
    else if (key == "rows")
        file.rows = count(value, where);
    else if (key == "minRows")
        file.minRows = count(value, where);
    else if (key == "unique") {
        if (!value.is_array()) fail(where, "must be a list of field names");
        for (const json& name : value) file.unique.push_back(text(name, where));
    } else if (key == "position") {
        if (!value.is_object()) fail(where, "must give \"field\" and \"from\"");
        // A missing part becomes null, which `text` and `number` refuse, so absence and a wrong
        // type fail alike.
        file.position = {text(value.value("field", json()), where + ".field"),
                         static_cast<long long>(number(value.value("from", json()), where + ".from"))};
    } else if (key == "mustHold") {
        if (!value.is_object()) fail(where, "must be a record of field names to lists of values");
        for (const auto& [field, values] : value.items()) {
            if (!values.is_array()) fail(where + "." + field, "must be a list of values");
            file.mustHold.emplace_back(field, std::vector<json>(values.begin(), values.end()));
        }
    } else {
        fail(where, "unknown schema key");
    }
}
void SchemaReader::applyMore(FieldRule& spec, const std::string& key, const json& value,
                             const std::string& where, int depth) {
    if (key == "oneOf") {
        if (!value.is_array()) fail(where, "must be a list of values");
        // `assign` replaces values inherited through "use", whereas "anyOf" below appends to
        // inherited alternatives.
        spec.oneOf.assign(value.begin(), value.end());
    } else if (key == "parts") {
        if (!value.is_array() || value.size() != 2) fail(where, "must be [least, most]");
        spec.minParts = count(value[0], where);
        spec.maxParts = count(value[1], where);
    } else if (key == "anyOf") {
        if (!value.is_array() || value.empty()) fail(where, "must be a list of specs");
        for (std::size_t i = 0; i < value.size(); ++i)
            spec.anyOf.push_back(this->spec(value[i], where + "[" + std::to_string(i) + "]", depth + 1));
    } else if (key == "include") {
        if (!value.is_array()) fail(where, "must be a list of named kinds");
        for (const json& name : value) {
            std::shared_ptr<FieldRule> group = this->spec(named(name, where), where, depth + 1);
            // Just the group's fields are taken, not its kind or other settings. `emplace` keeps
            // an entry already there, so when two groups both define "id", the one listed first
            // wins.
            for (const auto& [field, entry] : group->fields) spec.fields.emplace(field, entry);
        }
    } else if (key == "indexKeys") {
        if (!value.is_object() || !value.contains("value"))
            fail(where, "must give \"from\", \"to\" and \"value\"");
        spec.indexKeys = {static_cast<int>(count(value.value("from", json()), where + ".from")),
                          static_cast<int>(count(value.value("to", json()), where + ".to"))};
        spec.indexValue = this->spec(value["value"], where + ".value", depth + 1);
    } else {
        // A misspelt key stops the read here instead of being ignored.
        fail(where, "unknown schema key");
    }
}
