#pragma once

#include <nlohmann/json.hpp>
#include <string>

// What was found where a record is kept.
enum class RecordState {
    Missing,     // nothing there yet: a first run, or a record never written
    Readable,    // a record that reads back as it was written
    Unreadable,  // something there that cannot be read; it is kept aside before it is replaced
};

// Local storage of named records of native values (booleans, numbers, texts, arrays and
// keyed records keep their types). A record is read once, changed in memory by write, and
// made durable by flush. Owned by Platform; the save and the consent screen use it.
class Storage {
public:
    // Records nest at most this deep (a value inside an array or keyed record is one level
    // down); deeper text is unreadable and a deeper value is not written.
    static constexpr int MAX_DEPTH = 64;
    // A stored record's text is at most this long, and a list or keyed record in it holds at
    // most MAX_ENTRIES values: a larger one is unreadable, found so before it is parsed.
    static constexpr std::size_t MAX_RECORD_BYTES = std::size_t{8} << 20;
    static constexpr std::size_t MAX_ENTRIES = 20'000;

    virtual ~Storage() = default;

    // The record's current value: what was last written, else what is stored, else null.
    // An invalid name or an unreadable record gives null (and a log line).
    virtual nlohmann::json read(const std::string& name) = 0;
    // What was found where the record is kept when it was read, or Readable once it has been
    // stored; Missing for an invalid name.
    virtual RecordState state(const std::string& name) = 0;
    // Replaces the whole record in memory; false (and nothing changes) for an invalid name or
    // a value nested deeper than MAX_DEPTH.
    virtual bool write(const std::string& name, const nlohmann::json& value) = 0;
    // Makes every written record durable. False when any record could not be stored; the
    // reason is in lastError() and the log, and the record stays pending for the next flush.
    virtual bool flush() = 0;
    virtual const std::string& lastError() const = 0;
    // Keeps what is stored under the name aside now, under a new name, never replacing an
    // older copy: a record that cannot be read, or one the game cannot use. Returns the kept
    // name, or "" when nothing was stored there or it could not be kept (then it is still
    // kept aside before a flush replaces it).
    virtual std::string setAside(const std::string& name) = 0;

    // A text for the player when records could not be stored: given once when flushes start
    // failing, then empty until a flush has succeeded and a later one fails again.
    std::string takeNotice();

    // Record names are plain: letters, digits, '_' and '-', at most 64 characters.
    static bool isValidName(const std::string& name);
    // Parses record text, refusing text longer than MAX_RECORD_BYTES, nested deeper than
    // MAX_DEPTH or with a list or keyed record of more than MAX_ENTRIES before it is parsed;
    // false with the reason in `why` when the text is no readable record.
    static bool parse(const std::string& text, nlohmann::json& value, std::string& why);
    // True when the value nests no deeper than MAX_DEPTH (checked without recursion).
    static bool isShallow(const nlohmann::json& value);

protected:
    // Every flush reports its outcome here; `why` is the reason of a failure.
    void flushed(bool ok, const std::string& why);

private:
    bool failing = false;
    std::string notice;
};
