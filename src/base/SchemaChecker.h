#pragma once

#include <nlohmann/json.hpp>
#include <string>

#include "base/SchemaRules.h"

// Walks one value of a data file along its field rule, keeping the path of the field it
// stands at, and tells each problem to the reporter. `DataSchema` makes one for each file
// it checks.
class SchemaChecker {
public:
    SchemaChecker(const SchemaLookup& lookup, const SchemaRuleCheck& rule, const SchemaReport& report)
        : lookup(lookup), rule(rule), report(report) {}

    // `prefix` ("row 3", or empty in the main file) leads every place named.
    void value(const nlohmann::json& value, const FieldRule& spec, const std::string& prefix);
    // A value as it is quoted in a message, cut short when it is long.
    static std::string shown(const nlohmann::json& value);

private:
    void problem(const std::string& path, const std::string& what);
    void check(const nlohmann::json& value, const FieldRule& spec, std::string& path);
    void checkAnyOf(const nlohmann::json& value, const FieldRule& spec, std::string& path);
    bool checkNumber(const nlohmann::json& value, const FieldRule& spec, const std::string& path);
    bool checkText(const std::string& text, const FieldRule& spec, const std::string& path);
    bool allowed(const nlohmann::json& value, const FieldRule& spec);
    static std::string notAllowed(const nlohmann::json& value, const FieldRule& spec);
    void checkList(const nlohmann::json& list, const FieldRule& spec, std::string& path);
    void checkRecord(const nlohmann::json& record, const FieldRule& spec, std::string& path);
    static bool isIndexKey(const std::string& key, const FieldRule& spec);
    void checkIndexKeys(const nlohmann::json& record, const FieldRule& spec, std::string& path);

    const SchemaLookup& lookup;
    const SchemaRuleCheck& rule;
    const SchemaReport& report;
    const std::string* rowPrefix = nullptr;
};
