#pragma once

#include <nlohmann/json.hpp>
#include <string>

// Local storage of named records of native values (booleans, numbers, texts, arrays and
// keyed records keep their types). A record is read once, changed in memory by write, and
// made durable by flush. Owned by Platform; the save and the consent screen use it.
class Storage {
public:
    virtual ~Storage() = default;

    // The record's current value: what was last written, else what is stored, else null.
    // An invalid name or an unreadable record gives null (and a log line).
    virtual nlohmann::json read(const std::string& name) = 0;
    // Replaces the whole record in memory; false (and nothing changes) for an invalid name.
    virtual bool write(const std::string& name, const nlohmann::json& value) = 0;
    // Makes every written record durable. False when any record could not be stored; the
    // reason is in lastError() and the log, and the record stays pending for the next flush.
    virtual bool flush() = 0;
    virtual const std::string& lastError() const = 0;

    // Record names are plain: letters, digits, '_' and '-', at most 64 characters.
    static bool isValidName(const std::string& name);
};
