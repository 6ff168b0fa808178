#pragma once

#include <cstddef>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

// Checks of request arguments in the embedded service, made before anything is read or
// changed. Each refusal throws BackendException with ERROR_INVALID_REQUEST and a message
// "field: what is wrong". The limits stand above what the game sends (ten keys of cloud
// record a request, values of a few kilobytes, an event of two fields, groups "3" or "r3").
class BackendChecks {
public:
    static constexpr size_t MAX_KEYS = 100;
    static constexpr size_t MAX_KEY_CHARACTERS = 256;
    static constexpr size_t MAX_VALUE_BYTES = size_t{1} << 20;
    static constexpr size_t MAX_RECORD_BYTES = size_t{4} << 20;
    static constexpr size_t MAX_JSON_BYTES = size_t{64} << 10;
    // A player's own data: keys a request, bytes a value.
    static constexpr size_t MAX_PLAYER_KEYS = 16;
    static constexpr size_t MAX_PLAYER_VALUE_BYTES = size_t{256} << 10;
    // A character's public data: bytes a value, and the keys it may hold.
    static constexpr size_t MAX_CHARACTER_VALUE_BYTES = size_t{64} << 10;
    static const std::vector<std::string>& characterKeys();
    static constexpr size_t MAX_EVENT_BYTES = size_t{4} << 10;
    static constexpr int MAX_GROUP_NUMBER = 999;
    static constexpr int64_t MAX_STATISTIC = 1'000'000;
    static constexpr int MAX_JSON_DEPTH = 32;
    static constexpr size_t MAX_MEMBERS = 100;

    // A one-line text: 1 to maxCharacters characters (code points) of valid UTF-8 without
    // control characters.
    static void text(const std::string& value, const std::string& field, size_t maxCharacters);
    // At most MAX_KEYS keys, each a text of up to MAX_KEY_CHARACTERS.
    static void keys(const std::vector<std::string>& keys, const std::string& field = "keys");
    // A record of at most MAX_KEYS keys to texts (or null, meaning remove); each value of at
    // most MAX_VALUE_BYTES, all of them together of at most MAX_RECORD_BYTES, valid UTF-8
    // without control characters other than tab and line breaks.
    static void textRecord(const nlohmann::json& data, const std::string& field = "data",
                           size_t maxKeys = MAX_KEYS, size_t maxValueBytes = MAX_VALUE_BYTES,
                           const std::vector<std::string>* allowedKeys = nullptr);
    // A group of an ascension level: "N" or "rN" with N a whole number 0 to MAX_GROUP_NUMBER
    // written without leading zeros.
    static void groupId(const std::string& id, const std::string& field = "groupId");
    static void statistic(int64_t value, const std::string& field = "value");
    // 1 to MAX_MEMBERS account ids, each a text; whether they exist is the store's check.
    static void memberIds(const std::vector<std::string>& ids, const std::string& field);
    // Any JSON value of at most MAX_JSON_DEPTH levels and MAX_JSON_BYTES as text, with texts
    // of valid UTF-8 and finite numbers; a record when mustBeRecord is set. Walks the value
    // without recursion, so a value nested any deeper is refused, not followed. Returns the
    // value as compact JSON text.
    static std::string jsonValue(const nlohmann::json& value, const std::string& field, bool mustBeRecord,
                                 size_t maxBytes = MAX_JSON_BYTES);
    static int count(int value, int max);
    // A copy that is safe to make and to walk: the value itself when it nests at most
    // MAX_JSON_DEPTH levels, else a small value nested one level deeper (a record when the
    // value is one), which the checks refuse as they would the value. Never recurses into
    // the value, so a value nested any deeper is never copied.
    static nlohmann::json boundedCopy(const nlohmann::json& value);
    // An installation's login secret: 64 hexadecimal digits (32 bytes).
    static void secret(const std::string& value, const std::string& field = "secret");

    [[noreturn]] static void refuse(const std::string& field, const std::string& problem);
};
