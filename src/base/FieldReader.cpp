/*
 * Reads single fields of a row and falls back to a given value when one cannot be used. A missing
 * field falls back silently; one of the wrong kind or range is also logged.
 */
#include "base/FieldReader.h"

#include <cmath>

#include "platform/runtime/Log.h"

int FieldReader::whole(const nlohmann::json& row, const char* key, int low, int high, int fallback,
                       const std::string& place, Log& log) {
    if (!row.is_object() || !row.contains(key)) return fallback;
    const nlohmann::json& value = row[key];
    // NAN sends anything but a number to the refusal. 5.0 is accepted as 5 and 5.5 is not; the
    // range test before the cast keeps the value within int.
    double number = value.is_number() ? value.get<double>() : NAN;
    if (std::isfinite(number) && number == std::trunc(number) && number >= low && number <= high)
        return static_cast<int>(number);
    refuse(place, key, value, "a whole number from " + std::to_string(low) + " to " + std::to_string(high),
           log);
    return fallback;
}

std::string FieldReader::text(const nlohmann::json& row, const char* key, const std::string& fallback,
                              const std::string& place, Log& log) {
    if (!row.is_object() || !row.contains(key)) return fallback;
    const nlohmann::json& value = row[key];
    if (value.is_string()) return value.get<std::string>();
    refuse(place, key, value, "a text", log);
    return fallback;
}

void FieldReader::refuse(const std::string& place, const char* key, const nlohmann::json& value,
                         const std::string& rule, Log& log) {
    std::string shown = value.dump();
    if (shown.size() > 40) shown = shown.substr(0, 40) + "...";
    std::string line = "DATA: " + place + ": \"" + key + "\" " + shown + " is refused (" + rule + ")";
    // Each distinct line is logged once. Long values are cut beforehand, so two that share their
    // first 40 characters count as the same.
    if (told.insert(line).second) log.line(line);
}
