/*
 * Turns a JSON schema into a tree of specs, then walks parsed data files along that tree and
 * reports what does not fit. The Reader does the first half and throws at the first malformed
 * place; the Checker does the second and passes problems to a callback, so one run can list many.
 * The walk shares a single path string that each level extends and cuts back, which is how a
 * problem deep in a row gets its full place. Rules about a table as a whole run after its rows
 * have been walked.
 */
#include "frame/DataSchema.h"

#include <climits>
#include <cmath>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <unordered_map>
#include <unordered_set>

#include "frame/JsonHelper.h"

using nlohmann::json;

namespace {

// A value as it is quoted in a message, cut short when it is long.
std::string shown(const json& value) {
    std::string text = value.dump();
    // The limit counts bytes of the dumped form, quotes included: 40 bytes stay whole, while 41
    // become the first 37 plus three dots.
    return text.size() > 40 ? text.substr(0, 37) + "..." : text;
}

// A bound as a person writes it: 0 and 40, not 0.0 and 40.0.
std::string shortest(double number) {
    // The size limit keeps the cast to long long in range and also turns away infinity, which
    // equals its own floor. So 40.0 prints as 40, and 2.5 goes through the JSON form.
    if (number == std::floor(number) && std::fabs(number) < 1e15)
        return std::to_string(static_cast<long long>(number));
    return json(number).dump();
}

const char* kindName(DataSchema::Kind kind) {
    switch (kind) {
        case DataSchema::Kind::Text:
            return "a text";
        case DataSchema::Kind::Number:
            return "a number";
        case DataSchema::Kind::Whole:
            return "a whole number";
        case DataSchema::Kind::Truth:
            return "true or false";
        case DataSchema::Kind::List:
            return "a list";
        case DataSchema::Kind::Record:
            return "a keyed record";
        case DataSchema::Kind::Any:
            break;
    }
    return "anything";
}

bool fitsKind(const json& value, DataSchema::Kind kind) {
    switch (kind) {
        case DataSchema::Kind::Text:
            return value.is_string();
        case DataSchema::Kind::Number:
            return value.is_number();
        case DataSchema::Kind::Whole:
            // A float without a fraction counts as whole, so 3.0 fits and 3.5 does not. Infinity
            // equals its own floor and would pass without the finite test.
            return value.is_number_integer() ||
                   (value.is_number_float() && std::isfinite(value.get<double>()) &&
                    value.get<double>() == std::floor(value.get<double>()));
        case DataSchema::Kind::Truth:
            return value.is_boolean();
        case DataSchema::Kind::List:
            return value.is_array();
        case DataSchema::Kind::Record:
            return value.is_object();
        case DataSchema::Kind::Any:
            break;
    }
    return true;
}

// Expects a value that already fits Whole, and tells whether it can be held in a 32-bit int.
bool inWholeRange(const json& value) {
    // Unsigned values come first because the library also calls them integers. Read as signed,
    // 18446744073709551615 would turn into -1 and pass the range test below.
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
    // Nine digits at most keep std::stoi from overflowing, since 999999999 is below the int limit
    // of 2147483647. A sign counts as a non-digit, so "-1" is no index.
    if (key.empty() || key.size() > 9 || key.find_first_not_of("0123456789") != std::string::npos)
        return std::nullopt;
    return std::stoi(key);
}

// Keeps empty parts and returns at least one part: "a,,b" split at "," gives "a", "" and "b", and
// an empty text gives one empty part. The separator must not be empty, because find would then
// match at the same place forever; checkText calls this only once it has ruled that out.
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

// Adds the dot only between names, so an empty path plus "stats" gives "stats", and adding "hp"
// then gives "stats.hp".
void addField(std::string& path, std::string_view name) {
    if (!path.empty()) path += '.';
    path += name;
}

}  // namespace

// Turns the schema's JSON into specs, resolving named kinds and field groups once.
class DataSchema::Reader {
public:
    // Keeps a pointer into the schema, so the schema must outlive the Reader. Without a "kinds"
    // entry the pointer stays null, and named() then refuses whatever name it is asked for.
    Reader(const json& schema, std::string source) : source(std::move(source)) {
        auto found = schema.find("kinds");
        if (found != schema.end()) kinds = &*found;
    }

    // Builds one spec in layers, later ones winning: the named kind under "use" is copied in
    // first, then this node's own keys, then its own fields. A kind with min 0 and max 40, used by
    // a node that says max 10, gives 0 to 10. The copy shares its child specs with the named one,
    // so later steps must replace those pointers and not edit what they point to.
    std::shared_ptr<Spec> spec(const json& node, const std::string& where, int depth = 0) {
        // Depth grows with each nested spec, inline or named, so 32 is also the limit for plain
        // nesting. Without it, a kind that uses itself would recurse until the stack ran out.
        if (depth > 32) fail(where, "named kinds use each other in a circle");
        if (!node.is_object()) fail(where, "a spec must be a keyed record");
        auto spec = std::make_shared<Spec>();
        if (node.contains("use")) *spec = *this->spec(named(node["use"], where), where, depth + 1);
        for (const auto& [key, value] : node.items()) apply(*spec, key, value, where + "." + key, depth);
        if (node.contains("fields")) {
            for (const auto& [name, field] : node["fields"].items()) {
                std::string at = where + ".fields." + name;
                // Being required belongs to the field and not to its spec, so one named kind can
                // serve a required field here and an optional one there. The flag is read from the
                // field's own node and is not inherited through "use".
                bool required = field.is_object() && field.value("required", false);
                spec->fields[name] = Field{this->spec(field, at, depth + 1), required};
            }
        }
        return spec;
    }

    FileSpec file(const json& node, const std::string& where) {
        FileSpec file;
        if (!node.is_object()) fail(where, "a file's entry must be a keyed record");
        for (const auto& [key, value] : node.items()) fileKey(file, key, value, where + "." + key);
        // Both sides are equal when both specs are set or neither is, so exactly one survives.
        // DataSchema::check relies on this: when there is no record spec it uses the row spec
        // without testing it.
        if (!file.row == !file.record) fail(where, "give either \"row\" or \"record\"");
        return file;
    }

private:
    // Marked noreturn because callers go straight on to use the value they have just tested. The
    // place reads like a path, such as "files.heroes.row.min", after the name of the source.
    [[noreturn]] void fail(const std::string& where, const std::string& what) const {
        throw std::runtime_error(source + ": " + where + ": " + what);
    }

    // Returns a reference into the schema itself; the null test on kinds must stand before the
    // lookup.
    const json& named(const json& name, const std::string& where) const {
        if (!name.is_string() || !kinds || !kinds->contains(name.get<std::string>()))
            fail(where, "no named kind " + name.dump());
        return (*kinds)[name.get<std::string>()];
    }

    double number(const json& value, const std::string& where) const {
        if (!value.is_number()) fail(where, "must be a number");
        return value.get<double>();
    }

    std::size_t count(const json& value, const std::string& where) const {
        // The parser stores 3 as unsigned, -1 as signed and 3.0 as a float, so only the first is
        // taken. A schema built in code from a plain int holds a signed number and is refused as
        // well.
        if (!value.is_number_unsigned()) fail(where, "must be a whole number, 0 or more");
        return value.get<std::size_t>();
    }

    std::string text(const json& value, const std::string& where) const {
        if (!value.is_string()) fail(where, "must be a text");
        return value.get<std::string>();
    }

    Kind kind(const json& value, const std::string& where) const {
        static const std::unordered_map<std::string, Kind> names{
            {"any", Kind::Any},     {"text", Kind::Text}, {"number", Kind::Number}, {"whole", Kind::Whole},
            {"truth", Kind::Truth}, {"list", Kind::List}, {"record", Kind::Record}};
        auto found = names.find(text(value, where));
        if (found == names.end()) fail(where, "no kind " + value.dump());
        return found->second;
    }

    void apply(Spec& spec, const std::string& key, const json& value, const std::string& where, int depth) {
        // These three are dealt with in spec(), where their order matters, and are skipped here so
        // that they do not end up as unknown keys.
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

    // Takes the keys that need more than one value read. It is also the end of the chain: a key
    // that neither method knows throws, so a misspelt rule cannot pass unnoticed.
    void applyMore(Spec& spec, const std::string& key, const json& value, const std::string& where,
                   int depth) {
        if (key == "oneOf") {
            if (!value.is_array()) fail(where, "must be a list of values");
            spec.oneOf.assign(value.begin(), value.end());
        } else if (key == "parts") {
            if (!value.is_array() || value.size() != 2) fail(where, "must be [least, most]");
            spec.minParts = count(value[0], where);
            spec.maxParts = count(value[1], where);
        } else if (key == "anyOf") {
            if (!value.is_array() || value.empty()) fail(where, "must be a list of specs");
            // The options keep their written order, which decides the outcome in checkAnyOf. They
            // are added after those inherited through "use", whereas oneOf replaces an inherited
            // list.
            for (std::size_t i = 0; i < value.size(); ++i)
                spec.anyOf.push_back(this->spec(value[i], where + "[" + std::to_string(i) + "]", depth + 1));
        } else if (key == "include") {
            if (!value.is_array()) fail(where, "must be a list of named kinds");
            for (const json& name : value) {
                std::shared_ptr<Spec> group = this->spec(named(name, where), where, depth + 1);
                // emplace leaves an existing field alone, so a field inherited through "use" beats
                // an included one, and an earlier group beats a later one. The node's own "fields"
                // are assigned afterwards in spec() and beat them all.
                for (const auto& [field, entry] : group->fields) spec.fields.emplace(field, entry);
            }
        } else if (key == "indexKeys") {
            if (!value.is_object() || !value.contains("value"))
                fail(where, "must give \"from\", \"to\" and \"value\"");
            // A missing bound becomes null, which count() refuses, so the error names ".from" or
            // ".to". Both bounds are inclusive.
            spec.indexKeys = {static_cast<int>(count(value.value("from", json()), where + ".from")),
                              static_cast<int>(count(value.value("to", json()), where + ".to"))};
            spec.indexValue = this->spec(value["value"], where + ".value", depth + 1);
        } else {
            fail(where, "unknown schema key");
        }
    }

    // Fills one file's entry key by key. Row and record specs start again at depth 0, and an
    // unknown key throws, as it does in a spec.
    void fileKey(FileSpec& file, const std::string& key, const json& value, const std::string& where) {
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
            // The start is read with number() and not count(), so a table may begin at a negative
            // place.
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

    std::string source;
    const json* kinds = nullptr;
};

// Walks one value along its spec, keeping the path of the field it stands at.
class DataSchema::Checker {
public:
    // Holds references to the caller's three callbacks, so a Checker must not outlive the check()
    // call that creates it.
    Checker(const Lookup& lookup, const Rule& rule, const Report& report)
        : lookup(lookup), rule(rule), report(report) {}

    // `prefix` ("row 3", or empty in the main file) leads every place named.
    void value(const json& value, const Spec& spec, const std::string& prefix) {
        // The pointer is read only while this call runs, so a prefix built as a temporary for one
        // row lives long enough.
        rowPrefix = &prefix;
        std::string path;
        check(value, spec, path);
    }

private:
    void problem(const std::string& path, const std::string& what) {
        // Prefix "row 3" with path "hp" gives "row 3: hp", and with an empty path just "row 3". An
        // empty prefix leaves the path alone.
        if (rowPrefix->empty()) return report(path, what);
        report(path.empty() ? *rowPrefix : *rowPrefix + ": " + path, what);
    }

    // Tests from cheap to deep and stops at the value's first own problem, so each later step can
    // rely on the earlier ones. The children of a list or record are reached only when the
    // container itself is sound, but each child then reports for itself.
    void check(const json& value, const Spec& spec, std::string& path) {
        // The options replace this spec's own tests: a min or a rule written beside anyOf is not
        // consulted.
        if (!spec.anyOf.empty()) return checkAnyOf(value, spec, path);
        if (!fitsKind(value, spec.kind))
            return problem(path, shown(value) + " is not " + kindName(spec.kind));
        if (value.is_number() && !checkNumber(value, spec, path)) return;
        if (value.is_string() && !checkText(value.get_ref<const std::string&>(), spec, path)) return;
        // Texts are left out because checkText has already tested them, part by part when the spec
        // has a separator.
        if (!value.is_string() && (!spec.oneOf.empty() || !spec.ref.empty()) && !allowed(value, spec))
            return problem(path, notAllowed(value, spec));
        if (!spec.rule.empty()) {
            // The named rule runs last of the value's own tests, so it sees a value whose kind,
            // range and allowed values already hold.
            std::string wrong = rule(spec.rule, value);
            if (!wrong.empty()) return problem(path, wrong);
        }
        if (value.is_array()) checkList(value, spec, path);
        if (value.is_object()) checkRecord(value, spec, path);
    }

    void checkAnyOf(const json& value, const Spec& spec, std::string& path) {
        std::string kinds;
        for (const auto& option : spec.anyOf) {
            // The first option whose kind fits decides alone, with no falling back if its finer
            // tests fail. Of two options with the same kind the second is never reached, and one
            // of kind Any hides those after it.
            if (fitsKind(value, option->kind)) return check(value, *option, path);
            kinds += std::string(kinds.empty() ? "" : " or ") + kindName(option->kind);
        }
        problem(path, shown(value) + " is not " + kinds);
    }

    // Reports the first limit broken and returns false, which ends the check of this value.
    // "above" excludes its bound while min and max include theirs: with above 0, 0 fails and 0.5
    // passes. The finite test leads so that the comparisons see an ordinary number.
    bool checkNumber(const json& value, const Spec& spec, const std::string& path) {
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
        else if (spec.kind == Kind::Whole && !inWholeRange(value))
            wrong = " is outside the 32-bit range";
        if (wrong.empty()) return true;
        problem(path, shown(value) + wrong);
        return false;
    }

    bool checkText(const std::string& text, const Spec& spec, const std::string& path) {
        // Without a separator the text is tested whole. The comma form in the returns reports the
        // problem first and then yields false.
        if (spec.split.empty()) {
            if (spec.nonEmpty && text.empty()) return problem(path, "is empty"), false;
            if (spec.oneOf.empty() && spec.ref.empty()) return true;
            if (allowed(json(text), spec)) return true;
            return problem(path, notAllowed(json(text), spec)), false;
        }
        std::vector<std::string> parts = split(text, spec.split);
        if (parts.size() < spec.minParts || parts.size() > spec.maxParts) {
            std::string count = spec.minParts == spec.maxParts ? std::to_string(spec.minParts)
                                                               : "at most " + std::to_string(spec.maxParts);
            return problem(path, shown(json(text)) + " is not " + count + " parts joined by \"" + spec.split +
                                     "\""),
                   false;
        }
        for (const std::string& part : parts) {
            // An empty part is refused once the parts must name something, so "a,,b" fails with a
            // ref even if nonEmpty is not set. With no such demand, empty parts pass.
            if (part.empty() && (spec.nonEmpty || !spec.ref.empty() || !spec.oneOf.empty()))
                return problem(path, shown(json(text)) + " has an empty part"), false;
            if ((!spec.oneOf.empty() || !spec.ref.empty()) && !allowed(json(part), spec))
                return problem(path, notAllowed(json(part), spec)), false;
        }
        return true;
    }

    // Either source is enough: the listed values are tried first, then the reference. With oneOf
    // [0] and ref "dungeons.id", both 0 and the known ids pass. A value without a text form cannot
    // be looked up and fails.
    bool allowed(const json& value, const Spec& spec) {
        for (const json& option : spec.oneOf)
            if (option == value) return true;
        if (spec.ref.empty()) return false;
        auto text = JsonHelper::textForm(value);
        return text && lookup(spec.ref, *text);
    }

    static std::string notAllowed(const json& value, const Spec& spec) {
        if (spec.ref.empty()) {
            std::string options;
            for (const json& option : spec.oneOf) options += (options.empty() ? "" : ", ") + option.dump();
            return shown(value) + " is not one of " + options;
        }
        // The reference splits at its first dot: "dungeons.id" with the value 7 reads: 7 is no
        // "id" of dungeons.
        std::size_t dot = spec.ref.find('.');
        std::string table = spec.ref.substr(0, dot);
        std::string field = dot == std::string::npos ? "" : spec.ref.substr(dot + 1);
        if (table == "GameData") return shown(value) + " is not in GameData \"" + field + "\"";
        return shown(value) + " is no \"" + field + "\" of " + table;
    }

    void checkList(const json& list, const Spec& spec, std::string& path) {
        if (list.size() < spec.minItems || list.size() > spec.maxItems) {
            std::string expected = spec.minItems == spec.maxItems ? std::to_string(spec.minItems)
                                   : list.size() < spec.minItems ? "at least " + std::to_string(spec.minItems)
                                                                 : "at most " + std::to_string(spec.maxItems);
            // A wrong length ends the check here, so the entries of such a list are not walked.
            return problem(path, "has " + std::to_string(list.size()) + " entries, expected " + expected);
        }
        if (!spec.items) return;
        // The mark remembers the path's length, and the resize after each entry cuts it back, so
        // "drops[0]" becomes "drops" again before "[1]" is added. Every level must leave the path
        // as it found it, or later problems would name the wrong place.
        std::size_t mark = path.size();
        for (std::size_t i = 0; i < list.size(); ++i) {
            path += "[" + std::to_string(i) + "]";
            check(list[i], *spec.items, path);
            path.resize(mark);
        }
    }

    void checkRecord(const json& record, const Spec& spec, std::string& path) {
        std::size_t mark = path.size();
        for (const auto& [name, field] : spec.fields) {
            auto found = record.find(name);
            // An absent optional field is fine; an absent required one is reported under its own
            // name, which is why the name joins the path first.
            if (found == record.end() && !field.required) continue;
            addField(path, name);
            if (found == record.end())
                problem(path, "missing");
            else
                check(*found, *field.spec, path);
            path.resize(mark);
        }
        if (spec.indexKeys) checkIndexKeys(record, spec, path);
        // With none of the three set, extra keys are allowed and go unchecked.
        if (!spec.closed && !spec.keys && !spec.values) return;
        for (const auto& [key, item] : record.items()) {
            // Named fields and index keys have been checked above, so this loop sees only the
            // remaining keys.
            if (spec.fields.count(key) || isIndexKey(key, spec)) continue;
            addField(path, key);
            if (spec.closed)
                problem(path, "is no field of this record");
            else if (spec.keys)
                check(json(key), *spec.keys, path);
            if (!spec.closed && spec.values) check(item, *spec.values, path);
            path.resize(mark);
        }
    }

    static bool isIndexKey(const std::string& key, const Spec& spec) {
        if (!spec.indexKeys) return false;
        auto index = indexOf(key);
        return index && *index >= spec.indexKeys->first && *index <= spec.indexKeys->second;
    }

    // Each index in the range must be present: from 1 to 3 asks for "1", "2" and "3". A range
    // whose start lies above its end asks for nothing.
    void checkIndexKeys(const json& record, const Spec& spec, std::string& path) {
        std::size_t mark = path.size();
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

    const Lookup& lookup;
    const Rule& rule;
    const Report& report;
    const std::string* rowPrefix = nullptr;
};

DataSchema DataSchema::fromFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error(path + ": cannot be read");
    std::stringstream text;
    text << in.rdbuf();
    json schema;
    try {
        schema = json::parse(text.str());
    } catch (const json::exception& error) {
        // The parser's own exception is turned into the runtime_error that the header promises,
        // with the path in front.
        throw std::runtime_error(path + ": " + error.what());
    }
    return fromJson(schema, path);
}

// The specs copy whatever they need out of the schema, so the caller may drop it afterwards. The
// Reader, which does point into it, ends with this call.
DataSchema DataSchema::fromJson(const json& schema, const std::string& source) {
    if (!schema.is_object() || !schema.contains("files") || !schema["files"].is_object())
        throw std::runtime_error(source + ": needs a keyed record \"files\"");
    DataSchema result;
    Reader reader(schema, source);
    for (const auto& [name, entry] : schema["files"].items()) {
        result.fileSpecs[name] = reader.file(entry, "files." + name);
        // The library's default object sorts its keys, so the files are listed by name and not in
        // the order they were written.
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
    if (found == fileSpecs.end()) return;
    const FileSpec& spec = found->second;
    Checker checker(lookup, rule, report);
    const std::string none;
    // A file with a record spec is finished after one walk; the row and table rules below do not
    // apply to it.
    if (spec.record) return checker.value(value, *spec.record, none);
    if (!value.is_array()) return report("", "not a list of rows");
    std::size_t size = value.size();
    // A wrong row count is reported without stopping, so the rows present are still checked.
    if (spec.rows && size != *spec.rows)
        report("", std::to_string(size) + " rows, expected " + std::to_string(*spec.rows));
    if (size < spec.minRows)
        report("", std::to_string(size) + " rows, expected at least " + std::to_string(spec.minRows));
    for (std::size_t i = 0; i < size; ++i) checker.value(value[i], *spec.row, "row " + std::to_string(i));
    for (const std::string& field : spec.unique) checkUnique(value, field, report);
    if (spec.position) checkPosition(value, spec.position->first, spec.position->second, report);
    for (const auto& [field, wanted] : spec.mustHold) checkHeld(value, field, wanted, report);
}

// Maps each value's text form to the first row that held it. emplace keeps that first entry, so if
// rows 2, 5 and 9 share an id, rows 5 and 9 are both reported against row 2. Rows without the
// field are passed over, since its presence is for the row's spec to demand.
void DataSchema::checkUnique(const json& rows, const std::string& field, const Report& report) {
    std::unordered_map<std::string, std::size_t> seen;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const json& row = rows[i];
        auto found = row.is_object() ? row.find(field) : row.end();
        if (found == row.end()) continue;
        auto text = JsonHelper::textForm(*found);
        if (!text) continue;
        auto [first, fresh] = seen.emplace(*text, i);
        if (!fresh)
            report("row " + std::to_string(i) + ": " + field,
                   shown(*found) + " is not unique (also row " + std::to_string(first->second) + ")");
    }
}

void DataSchema::checkPosition(const json& rows, const std::string& field, long long from,
                               const Report& report) {
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const json& row = rows[i];
        auto found = row.is_object() ? row.find(field) : row.end();
        if (found == row.end()) continue;
        // With from 1, row 0 must hold 1 and row 4 must hold 5. The number test below refuses a
        // text "5", whatever the loose comparison makes of it.
        json expected = static_cast<long long>(i) + from;
        if (!found->is_number() || !JsonHelper::looseEquals(*found, expected))
            report("row " + std::to_string(i) + ": " + field,
                   shown(*found) + " is not " + expected.dump() + ", its place in the table");
    }
}

void DataSchema::checkHeld(const json& rows, const std::string& field, const std::vector<json>& wanted,
                           const Report& report) {
    // Gathers the column's values once, so each wanted value then costs a single lookup.
    std::unordered_set<std::string> held;
    for (const json& row : rows) {
        auto found = row.is_object() ? row.find(field) : row.end();
        if (found == row.end()) continue;
        if (auto text = JsonHelper::textForm(*found)) held.insert(*text);
    }
    // A value that is absent belongs to no row, so it is reported with an empty place. A wanted
    // value without a text form can never be found and is reported too.
    for (const json& one : wanted)
        if (auto text = JsonHelper::textForm(one); !text || !held.count(*text))
            report("", "no row has \"" + field + "\" " + one.dump());
}
