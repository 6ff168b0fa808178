#include "platform/backend/BackendChecks.h"

#include <algorithm>

#include "platform/backend/Backend.h"
#include "platform/backend/BackendException.h"

void BackendChecks::text(const std::string& value, const char* what, size_t maxLength) {
    if (value.empty() || value.size() > maxLength)
        throw BackendException(Backend::ERROR_INVALID_REQUEST, std::string(what) + " must be 1 to " +
                                                                   std::to_string(maxLength) + " characters");
}

void BackendChecks::keys(const std::vector<std::string>& keys) {
    for (const auto& key : keys) text(key, "a key", 256);
}

void BackendChecks::textRecord(const nlohmann::json& data) {
    if (!data.is_object())
        throw BackendException(Backend::ERROR_INVALID_REQUEST, "the data must be a record");
    for (const auto& [key, value] : data.items()) {
        text(key, "a key", 256);
        if (!value.is_string() && !value.is_null())
            throw BackendException(Backend::ERROR_INVALID_REQUEST, "the value of " + key + " must be a text");
    }
}

int BackendChecks::count(int value, int max) {
    return std::clamp(value, 0, max);
}
