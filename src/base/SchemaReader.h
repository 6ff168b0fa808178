#pragma once

#include <cstddef>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "base/SchemaRules.h"

// Turns the schema file's JSON into field and file rules, resolving named kinds and field
// groups once. `DataSchema` makes one for each schema it reads; a malformed schema throws
// `std::runtime_error` naming the source and the place.
class SchemaReader {
public:
    SchemaReader(const nlohmann::json& schema, std::string source);
    std::shared_ptr<FieldRule> spec(const nlohmann::json& node, const std::string& where, int depth = 0);
    FileRule file(const nlohmann::json& node, const std::string& where);

private:
    [[noreturn]] void fail(const std::string& where, const std::string& what) const;
    const nlohmann::json& named(const nlohmann::json& name, const std::string& where) const;
    double number(const nlohmann::json& value, const std::string& where) const;
    std::size_t count(const nlohmann::json& value, const std::string& where) const;
    std::string text(const nlohmann::json& value, const std::string& where) const;
    SchemaKind kind(const nlohmann::json& value, const std::string& where) const;
    void apply(FieldRule& spec, const std::string& key, const nlohmann::json& value, const std::string& where,
               int depth);
    void applyMore(FieldRule& spec, const std::string& key, const nlohmann::json& value,
                   const std::string& where, int depth);
    void fileKey(FileRule& file, const std::string& key, const nlohmann::json& value,
                 const std::string& where);

    std::string source;
    const nlohmann::json* kinds = nullptr;
};
