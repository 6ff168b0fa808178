#pragma once

#include <cstddef>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The shape the data files must have, read from the schema file (data/schema.json): for
// each file the kind, range and allowed values of every field, the fields a row must
// have, the ids it may name in other tables and the table's own rules (row count, unique
// fields, a field that equals the row's place). Owned by the `DataValidator` that reads
// it; checks one parsed file at a time and tells each problem to a reporter, looking up
// the ids a field names through the validator's indexes. A schema file that is itself
// malformed throws `std::runtime_error` naming the place.
class DataSchema {
public:
    // Answers whether `text` is a known entry of a reference such as "dungeons.id".
    using Lookup = std::function<bool(const std::string& ref, const std::string& text)>;
    // A named code check ("reward"): an empty answer when the value is sound.
    using Rule = std::function<std::string(const std::string& rule, const nlohmann::json& value)>;
    // Receives one problem: where in the file (empty for the file as a whole) and what.
    using Report = std::function<void(const std::string& where, const std::string& what)>;

    // Reads a schema; throws std::runtime_error naming the place of a malformed one.
    static DataSchema fromFile(const std::string& path);
    static DataSchema fromJson(const nlohmann::json& schema, const std::string& source = "schema");

    // The files the schema describes, by name.
    const std::vector<std::string>& files() const { return fileOrder; }
    bool describes(std::string_view file) const;
    // Checks the parsed content of one file; a file the schema does not name passes.
    void check(std::string_view file, const nlohmann::json& value, const Lookup& lookup, const Rule& rule,
               const Report& report) const;

    // The kinds a field may be.
    enum class Kind { Any, Text, Number, Whole, Truth, List, Record };

private:
    struct Spec;
    struct Field {
        std::shared_ptr<Spec> spec;
        bool required = false;
    };
    struct Spec {
        Kind kind = Kind::Any;
        std::optional<double> min, max, above;
        std::vector<nlohmann::json> oneOf;
        std::string ref, split, rule;
        std::size_t minParts = 1, maxParts = std::numeric_limits<std::size_t>::max();
        bool nonEmpty = false;
        std::shared_ptr<Spec> items;
        std::size_t minItems = 0, maxItems = std::numeric_limits<std::size_t>::max();
        std::map<std::string, Field, std::less<>> fields;
        bool closed = false;
        std::shared_ptr<Spec> keys, values;
        std::optional<std::pair<int, int>> indexKeys;
        std::shared_ptr<Spec> indexValue;
        std::vector<std::shared_ptr<Spec>> anyOf;
    };
    struct FileSpec {
        std::shared_ptr<Spec> row;     // a table: the rule for each row
        std::shared_ptr<Spec> record;  // the main file: the rule for the whole record
        std::optional<std::size_t> rows;
        std::size_t minRows = 0;
        std::vector<std::string> unique;
        std::optional<std::pair<std::string, long long>> position;
        std::vector<std::pair<std::string, std::vector<nlohmann::json>>> mustHold;
    };

    class Reader;
    static void checkUnique(const nlohmann::json& rows, const std::string& field, const Report& report);
    static void checkPosition(const nlohmann::json& rows, const std::string& field, long long from,
                              const Report& report);
    static void checkHeld(const nlohmann::json& rows, const std::string& field,
                          const std::vector<nlohmann::json>& wanted, const Report& report);
    class Checker;

    std::map<std::string, FileSpec, std::less<>> fileSpecs;
    std::vector<std::string> fileOrder;
};
