#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

// The arguments of one back-end call, a record read field by field. A field that is
// missing or of the wrong type is refused with ERROR_INVALID_REQUEST and the message
// "field: what is wrong", before anything is read or changed.
class BackendArgs {
public:
    // Refuses anything but a record.
    explicit BackendArgs(const nlohmann::json& args);

    bool has(const char* field) const { return args.contains(field); }
    std::string text(const char* field) const;
    bool flag(const char* field) const;
    // A whole number from `least` to `most`.
    int64_t integer(const char* field, int64_t least, int64_t most) const;
    // A list of texts; a missing field is an empty list.
    std::vector<std::string> texts(const char* field) const;
    // Any value; a missing field is null.
    const nlohmann::json& value(const char* field) const;

private:
    const nlohmann::json& args;
};
