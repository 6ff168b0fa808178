#pragma once

#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "base/SchemaRules.h"

// The shape the data files must have, read from the schema file (data/schema.json): for
// each file the kind, range and allowed values of every field, the fields a row must
// have, the ids it may name in other tables and the table's own rules (row count, unique
// fields, a field that equals the row's place). Owned by the `DataValidator` that reads
// it; checks one parsed file at a time and tells each problem to a reporter, looking up
// the ids a field names through the validator's indexes. A schema file that is itself
// malformed throws `std::runtime_error` naming the place.
class DataSchema {
public:
    using Lookup = SchemaLookup;
    using Rule = SchemaRuleCheck;
    using Report = SchemaReport;
    using Kind = SchemaKind;

    // Reads a schema; throws std::runtime_error naming the place of a malformed one.
    static DataSchema fromFile(const std::string& path);
    static DataSchema fromJson(const nlohmann::json& schema, const std::string& source = "schema");

    // The files the schema describes, by name.
    const std::vector<std::string>& files() const { return fileOrder; }
    bool describes(std::string_view file) const;
    // Checks the parsed content of one file; a file the schema does not name passes.
    void check(std::string_view file, const nlohmann::json& value, const Lookup& lookup, const Rule& rule,
               const Report& report) const;

private:
    static void checkUnique(const nlohmann::json& rows, const std::string& field, const Report& report);
    static void checkPosition(const nlohmann::json& rows, const std::string& field, long long from,
                              const Report& report);
    static void checkHeld(const nlohmann::json& rows, const std::string& field,
                          const std::vector<nlohmann::json>& wanted, const Report& report);

    std::map<std::string, FileRule, std::less<>> fileSpecs;
    std::vector<std::string> fileOrder;
};
