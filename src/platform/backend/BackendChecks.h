#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

// Checks of request arguments in the embedded service; each throws BackendException with
// ERROR_INVALID_REQUEST and a message naming the argument.
class BackendChecks {
public:
    static void text(const std::string& value, const char* what, size_t maxLength);
    static void keys(const std::vector<std::string>& keys);
    // A record of non-empty keys to texts (or null, meaning remove).
    static void textRecord(const nlohmann::json& data);
    static int count(int value, int max);
};
