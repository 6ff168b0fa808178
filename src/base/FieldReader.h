#pragma once

#include <nlohmann/json.hpp>
#include <set>
#include <string>

class Log;

// Reads single fields of the data tables where the game uses them, each within its own
// bounds, so that a fault the start-up check missed is a refusal naming its place (logged
// once) and a safe value, never a hang or an error on every frame.
class FieldReader {
public:
    // A whole number within [low, high]; `fallback` when the field is missing, and when it
    // is refused (no whole number, or out of bounds).
    int whole(const nlohmann::json& row, const char* key, int low, int high, int fallback,
              const std::string& place, Log& log);
    // A text; `fallback` when the field is missing or no text (refused).
    std::string text(const nlohmann::json& row, const char* key, const std::string& fallback,
                     const std::string& place, Log& log);

private:
    void refuse(const std::string& place, const char* key, const nlohmann::json& value,
                const std::string& rule, Log& log);
    std::set<std::string> told;
};
