/*
 * Walks a JSON value alongside a tree of FieldRule and reports each mismatch with the path where
 * it was found. A walk starts in value, which sets the row prefix that problem reads; check then
 * tests the value itself and hands lists and records to methods that call check again for their
 * children. One path string is shared by the whole walk: each level appends its part and cuts it
 * off again, so a method must leave the path as it got it. A mismatch ends the work on that value,
 * but its siblings are still checked.
 */
#include "base/SchemaChecker.h"

#include <climits>
#include <cmath>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "base/JsonHelper.h"

using nlohmann::json;

namespace {

// A bound as a person writes it: 0 and 40, not 0.0 and 40.0.
std::string shortest(double number) {
    // Below 1e15 a whole double converts to long long exactly; other numbers, such as 0.5, take
    // their JSON form.
    if (number == std::floor(number) && std::fabs(number) < 1e15)
        return std::to_string(static_cast<long long>(number));
    return json(number).dump();
}

const char* kindName(SchemaKind kind) {
    switch (kind) {
        case SchemaKind::Text:
            return "a text";
        case SchemaKind::Number:
            return "a number";
        case SchemaKind::Whole:
            return "a whole number";
        case SchemaKind::Truth:
            return "true or false";
        case SchemaKind::List:
            return "a list";
        case SchemaKind::Record:
            return "a keyed record";
        case SchemaKind::Any:
            break;
    }
    return "anything";
}

bool fitsKind(const json& value, SchemaKind kind) {
    switch (kind) {
        case SchemaKind::Text:
            return value.is_string();
        case SchemaKind::Number:
            return value.is_number();
        case SchemaKind::Whole:
            // 3.0 passes as whole just like 3. The finite test is needed because infinity equals
            // its own floor.
            return value.is_number_integer() ||
                   (value.is_number_float() && std::isfinite(value.get<double>()) &&
                    value.get<double>() == std::floor(value.get<double>()));
        case SchemaKind::Truth:
            return value.is_boolean();
        case SchemaKind::List:
            return value.is_array();
        case SchemaKind::Record:
            return value.is_object();
        case SchemaKind::Any:
            break;
    }
    return true;
}

bool inWholeRange(const json& value) {
    // Unsigned comes first because is_number_integer is true for it as well, and a huge unsigned
    // value read as int64_t could turn negative and slip into the range.
    if (value.is_number_unsigned()) return value.get<std::uint64_t>() <= static_cast<std::uint64_t>(INT_MAX);
    if (value.is_number_integer()) {
        auto n = value.get<std::int64_t>();
        return n >= INT_MIN && n <= INT_MAX;
    }
    double n = value.get<double>();
    return n >= INT_MIN && n <= INT_MAX;
}

// The index a key such as "12" stands for, when it is one.
std::optional<int> indexOf(const std::string& key) {
    // Nine digits at most, so the largest key, 999999999, fits an int and stoi cannot throw.
    if (key.empty() || key.size() > 9 || key.find_first_not_of("0123456789") != std::string::npos)
        return std::nullopt;
    return std::stoi(key);
}

// Empty parts are kept: "a,,b" split at "," gives "a", "" and "b", and an empty text gives one
// empty part. The separator must not be empty, or the loop would never advance; checkText calls
// this only with one set.
std::vector<std::string> split(const std::string& text, const std::string& separator) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (std::size_t at = text.find(separator); at != std::string::npos; at = text.find(separator, start)) {
        parts.push_back(text.substr(start, at - start));
        start = at + separator.size();
    }
    parts.push_back(text.substr(start));
    return parts;
}

void addField(std::string& path, std::string_view name) {
    if (!path.empty()) path += '.';
    path += name;
}

}  // namespace

std::string SchemaChecker::shown(const json& value) {
    std::string text = value.dump();
    // 37 characters and three dots make the cut text exactly 40 long.
    return text.size() > 40 ? text.substr(0, 37) + "..." : text;
}

void SchemaChecker::value(const json& value, const FieldRule& spec, const std::string& prefix) {
    // Only the address is kept, so prefix must live until check returns. It has to be set before
    // check, since problem reads it.
    rowPrefix = &prefix;
    std::string path;
    check(value, spec, path);
}

void SchemaChecker::problem(const std::string& path, const std::string& what) {
    if (rowPrefix->empty()) return report(path, what);
    // With prefix "row 3" and path "a.b" this reports "row 3: a.b"; a problem with the value
    // itself has an empty path and reports "row 3" alone.
    report(path.empty() ? *rowPrefix : *rowPrefix + ": " + path, what);
}

void SchemaChecker::check(const json& value, const FieldRule& spec, std::string& path) {
    // The options replace the rest of this rule: limits, lists or fields set beside anyOf are not
    // looked at.
    if (!spec.anyOf.empty()) return checkAnyOf(value, spec, path);
    if (!fitsKind(value, spec.kind)) return problem(path, shown(value) + " is not " + kindName(spec.kind));
    // Chosen by what the value is and not by spec.kind, so bounds also hold for a number under a
    // rule of kind Any.
    if (value.is_number() && !checkNumber(value, spec, path)) return;
    if (value.is_string() && !checkText(value.get_ref<const std::string&>(), spec, path)) return;
    // Texts are left out because checkText has matched them already, part by part where they are
    // split; matching a joined text whole would refuse it.
    if (!value.is_string() && (!spec.oneOf.empty() || !spec.ref.empty()) && !allowed(value, spec))
        return problem(path, notAllowed(value, spec));
    // The named rule gives back an empty text when the value passes. It runs after the kind, bound
    // and choice tests, so it sees only values that met those.
    if (!spec.rule.empty()) {
        std::string wrong = rule(spec.rule, value);
        if (!wrong.empty()) return problem(path, wrong);
    }
    if (value.is_array()) checkList(value, spec, path);
    if (value.is_object()) checkRecord(value, spec, path);
}

void SchemaChecker::checkAnyOf(const json& value, const FieldRule& spec, std::string& path) {
    std::string kinds;
    for (const auto& option : spec.anyOf) {
        // The first option of a fitting kind decides alone, with no second try if its check fails.
        // Of two options of the same kind, the later one is never reached.
        if (fitsKind(value, option->kind)) return check(value, *option, path);
        kinds += std::string(kinds.empty() ? "" : " or ") + kindName(option->kind);
    }
    problem(path, shown(value) + " is not " + kinds);
}

bool SchemaChecker::checkNumber(const json& value, const FieldRule& spec, const std::string& path) {
    double number = value.get<double>();
    std::string wrong;
    if (!std::isfinite(number))
        wrong = " is not finite";
    else if (spec.above && !(number > *spec.above))
        wrong = " is not above " + shortest(*spec.above);
    else if (spec.min && number < *spec.min)
        wrong = " is below " + shortest(*spec.min);
    else if (spec.max && number > *spec.max)
        wrong = " is above " + shortest(*spec.max);
    else if (spec.kind == SchemaKind::Whole && !inWholeRange(value))
        wrong = " is outside the 32-bit range";
    if (wrong.empty()) return true;
    problem(path, shown(value) + wrong);
    return false;
}

bool SchemaChecker::checkText(const std::string& text, const FieldRule& spec, const std::string& path) {
    if (spec.split.empty()) {
        // The comma operator reports the problem and then returns false, which makes check stop at
        // this value.
        if (spec.nonEmpty && text.empty()) return problem(path, "is empty"), false;
        if (spec.oneOf.empty() && spec.ref.empty()) return true;
        if (allowed(json(text), spec)) return true;
        return problem(path, notAllowed(json(text), spec)), false;
    }
    std::vector<std::string> parts = split(text, spec.split);
    if (parts.size() < spec.minParts || parts.size() > spec.maxParts) {
        std::string count = spec.minParts == spec.maxParts ? std::to_string(spec.minParts)
                                                           : "at most " + std::to_string(spec.maxParts);
        return problem(path,
                       shown(json(text)) + " is not " + count + " parts joined by \"" + spec.split + "\""),
               false;
    }
    for (const std::string& part : parts) {
        // An empty part is refused if parts must be filled or must match a choice or reference;
        // otherwise "a,,b" passes.
        if (part.empty() && (spec.nonEmpty || !spec.ref.empty() || !spec.oneOf.empty()))
            return problem(path, shown(json(text)) + " has an empty part"), false;
        if ((!spec.oneOf.empty() || !spec.ref.empty()) && !allowed(json(part), spec))
            return problem(path, notAllowed(json(part), spec)), false;
    }
    return true;
}

bool SchemaChecker::allowed(const json& value, const FieldRule& spec) {
    // A value passes if it matches either an option or the reference. JSON numbers compare by
    // value, so 1 matches 1.0, but the text "1" does not match the number 1.
    for (const json& option : spec.oneOf)
        if (option == value) return true;
    if (spec.ref.empty()) return false;
    auto text = JsonHelper::textForm(value);
    return text && lookup(spec.ref, *text);
}

std::string SchemaChecker::notAllowed(const json& value, const FieldRule& spec) {
    if (spec.ref.empty()) {
        std::string options;
        for (const json& option : spec.oneOf) options += (options.empty() ? "" : ", ") + option.dump();
        return shown(value) + " is not one of " + options;
    }
    // A reference reads as table and field, parted at the first dot; without a dot the field is
    // empty.
    std::size_t dot = spec.ref.find('.');
    std::string table = spec.ref.substr(0, dot);
    std::string field = dot == std::string::npos ? "" : spec.ref.substr(dot + 1);
    if (table == "GameData") return shown(value) + " is not in GameData \"" + field + "\"";
    return shown(value) + " is no \"" + field + "\" of " + table;
}

void SchemaChecker::checkList(const json& list, const FieldRule& spec, std::string& path) {
    // A list of the wrong length gets this one message and its entries are not checked.
    if (list.size() < spec.minItems || list.size() > spec.maxItems) {
        std::string expected = spec.minItems == spec.maxItems ? std::to_string(spec.minItems)
                               : list.size() < spec.minItems  ? "at least " + std::to_string(spec.minItems)
                                                              : "at most " + std::to_string(spec.maxItems);
        return problem(path, "has " + std::to_string(list.size()) + " entries, expected " + expected);
    }
    if (!spec.items) return;
    // The length to cut back to after each entry, so "drops[0]" becomes "drops[1]" and not
    // "drops[0][1]".
    std::size_t mark = path.size();
    for (std::size_t i = 0; i < list.size(); ++i) {
        path += "[" + std::to_string(i) + "]";
        check(list[i], *spec.items, path);
        path.resize(mark);
    }
}

void SchemaChecker::checkRecord(const json& record, const FieldRule& spec, std::string& path) {
    std::size_t mark = path.size();
    for (const auto& [name, field] : spec.fields) {
        auto found = record.find(name);
        // An absent optional field is fine, but one present as null is still checked and must fit
        // its rule.
        if (found == record.end() && !field.required) continue;
        addField(path, name);
        if (found == record.end())
            problem(path, "missing");
        else
            check(*found, *field.spec, path);
        path.resize(mark);
    }
    if (spec.indexKeys) checkIndexKeys(record, spec, path);
    // An open record without key or value rules accepts extra keys silently.
    if (!spec.closed && !spec.keys && !spec.values) return;
    for (const auto& [key, item] : record.items()) {
        // Named fields and index keys within the range were dealt with above; going on would
        // report them as unknown or check them twice.
        if (spec.fields.count(key) || isIndexKey(key, spec)) continue;
        addField(path, key);
        if (spec.closed)
            problem(path, "is no field of this record");
        else if (spec.keys)
            check(json(key), *spec.keys, path);
        // In an open record both key and value are checked, so one entry can give two problems
        // under the same path.
        if (!spec.closed && spec.values) check(item, *spec.values, path);
        path.resize(mark);
    }
}

bool SchemaChecker::isIndexKey(const std::string& key, const FieldRule& spec) {
    if (!spec.indexKeys) return false;
    auto index = indexOf(key);
    // Both ends belong to the range: with 1 to 3, "3" is an index key and "4" is treated like any
    // other key.
    return index && *index >= spec.indexKeys->first && *index <= spec.indexKeys->second;
}

void SchemaChecker::checkIndexKeys(const json& record, const FieldRule& spec, std::string& path) {
    std::size_t mark = path.size();
    // Every index in the range is required: with 1 to 3 and no "2", the path ending in "2" is
    // reported missing and "3" is still checked. indexValue must be set whenever indexKeys is, as
    // it is dereferenced here.
    for (int i = spec.indexKeys->first; i <= spec.indexKeys->second; ++i) {
        std::string key = std::to_string(i);
        addField(path, key);
        auto found = record.find(key);
        if (found == record.end())
            problem(path, "missing");
        else
            check(*found, *spec.indexValue, path);
        path.resize(mark);
    }
}
