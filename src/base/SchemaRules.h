#pragma once

#include <cstddef>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <utility>
#include <vector>

// The rules a data schema holds, as plain data: what `SchemaReader` makes of the schema
// file and what `SchemaChecker` walks a data file along. Owned by `DataSchema`.

// The kinds a field may be.
enum class SchemaKind { Any, Text, Number, Whole, Truth, List, Record };

// Answers whether `text` is a known entry of a reference such as "dungeons.id".
using SchemaLookup = std::function<bool(const std::string& ref, const std::string& text)>;
// A named code check ("reward"): an empty answer when the value is sound.
using SchemaRuleCheck = std::function<std::string(const std::string& rule, const nlohmann::json& value)>;
// Receives one problem: where in the file (empty for the file as a whole) and what.
using SchemaReport = std::function<void(const std::string& where, const std::string& what)>;

struct FieldRule;

// One named field of a record and whether a record must have it.
struct FieldEntry {
    std::shared_ptr<FieldRule> spec;
    bool required = false;
};

// What one value must be: its kind, its range or allowed values, the ids it names, and
// for lists and records the rules of what they hold.
struct FieldRule {
    SchemaKind kind = SchemaKind::Any;
    std::optional<double> min, max, above;
    std::vector<nlohmann::json> oneOf;
    std::string ref, split, rule;
    std::size_t minParts = 1, maxParts = std::numeric_limits<std::size_t>::max();
    bool nonEmpty = false;
    std::shared_ptr<FieldRule> items;
    std::size_t minItems = 0, maxItems = std::numeric_limits<std::size_t>::max();
    std::map<std::string, FieldEntry, std::less<>> fields;
    bool closed = false;
    std::shared_ptr<FieldRule> keys, values;
    std::optional<std::pair<int, int>> indexKeys;
    std::shared_ptr<FieldRule> indexValue;
    std::vector<std::shared_ptr<FieldRule>> anyOf;
};

// The rules of one data file: a table's row rule and table rules, or the main file's
// record rule.
struct FileRule {
    std::shared_ptr<FieldRule> row;     // a table: the rule for each row
    std::shared_ptr<FieldRule> record;  // the main file: the rule for the whole record
    std::optional<std::size_t> rows;
    std::size_t minRows = 0;
    std::vector<std::string> unique;
    std::optional<std::pair<std::string, long long>> position;
    std::vector<std::pair<std::string, std::vector<nlohmann::json>>> mustHold;
};
