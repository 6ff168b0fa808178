/*
 * Holds the rules that request arguments must meet and reports a broken one by throwing from
 * refuse, so a check that returns has passed. The checks of lists and records put their keys and
 * ids through text, naming the item by its position in the field name. Nested JSON is walked with
 * a stack on the heap instead of recursion, which keeps the depth of the input off the call stack.
 * count and boundedCopy refuse nothing: they answer with a value brought within the limits or with
 * a replacement.
 */
#include "platform/backend/BackendChecks.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/SafeName.h"
#include "platform/backend/Backend.h"
#include "platform/backend/BackendException.h"
#include "platform/backend/Utf8Text.h"

// The checks rely on this never returning: text, for one, dereferences an optional right after
// refusing an empty one.
void BackendChecks::refuse(const std::string& field, const std::string& problem) {
    throw BackendException(Backend::ERROR_INVALID_REQUEST, field + ": " + problem);
}

void BackendChecks::text(const std::string& value, const std::string& field, size_t maxCharacters) {
    auto characters = Utf8Text::characters(value);
    if (!characters) refuse(field, "not valid UTF-8");
    if (*characters == 0 || *characters > maxCharacters)
        refuse(field, "must be 1 to " + std::to_string(maxCharacters) + " characters");
    if (Utf8Text::hasControl(value, false)) refuse(field, "holds a control character");
}

void BackendChecks::keys(const std::vector<std::string>& keys, const std::string& field) {
    if (keys.size() > MAX_KEYS) refuse(field, "more than " + std::to_string(MAX_KEYS) + " keys");
    for (size_t i = 0; i < keys.size(); ++i)
        text(keys[i], field + "[" + std::to_string(i) + "]", MAX_KEY_CHARACTERS);
}

const std::vector<std::string>& BackendChecks::characterKeys() {
    static const std::vector<std::string> keys = {"data", "data1", "data2", "data3", "ascension", "active"};
    return keys;
}

void BackendChecks::groupId(const std::string& id, const std::string& field) {
    // The optional r is cut off and the rest judged as digits: "r12" leaves "12" and passes, "0"
    // passes, "r" leaves nothing and "07" has a leading zero, so both are refused. The upper limit
    // is kept by the three-digit length, not by MAX_GROUP_NUMBER, so the two must change together.
    std::string digits = !id.empty() && id[0] == 'r' ? id.substr(1) : id;
    bool sound = !digits.empty() && digits.size() <= 3 && (digits.size() == 1 || digits[0] != '0') &&
                 std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; });
    if (!sound) refuse(field, "must be N or rN with N from 0 to " + std::to_string(MAX_GROUP_NUMBER));
}

void BackendChecks::statistic(int64_t value, const std::string& field) {
    if (value < 0 || value > MAX_STATISTIC) refuse(field, "must be 0 to " + std::to_string(MAX_STATISTIC));
}

void BackendChecks::textRecord(const nlohmann::json& data, const std::string& field, size_t maxKeys,
                               size_t maxValueBytes, const std::vector<std::string>* allowedKeys) {
    if (!data.is_object()) refuse(field, "must be a record");
    if (data.size() > maxKeys) refuse(field, "more than " + std::to_string(maxKeys) + " keys");
    size_t total = 0;
    size_t index = 0;
    for (const auto& [key, value] : data.items()) {
        // Until a key has passed, messages name it by its position, counted from 1, so that
        // unchecked text does not get into them.
        text(key, field + " key " + std::to_string(++index), MAX_KEY_CHARACTERS);
        if (allowedKeys && std::find(allowedKeys->begin(), allowedKeys->end(), key) == allowedKeys->end())
            refuse(field + " key " + std::to_string(index), "is not one of the keys a record may hold");
        std::string name = field + "." + key;
        // A null marks a key to remove. It has no bytes to count, but its key has been checked and
        // counts towards maxKeys.
        if (value.is_null()) continue;
        if (!value.is_string()) refuse(name, "must be a text");
        const auto& textValue = value.get_ref<const std::string&>();
        if (textValue.size() > maxValueBytes)
            refuse(name, "longer than " + std::to_string(maxValueBytes) + " bytes");
        // Counts the values' bytes, not the keys'. Sixteen values of 262144 bytes, the limits for
        // player data, come to exactly 4194304 and still pass.
        total += textValue.size();
        if (total > MAX_RECORD_BYTES)
            refuse(field, "longer than " + std::to_string(MAX_RECORD_BYTES) + " bytes in all");
        if (!Utf8Text::characters(textValue)) refuse(name, "not valid UTF-8");
        if (Utf8Text::hasControl(textValue, true)) refuse(name, "holds a control character");
    }
}

// Duplicate ids are not refused; they go on to the store as given.
void BackendChecks::memberIds(const std::vector<std::string>& ids, const std::string& field) {
    if (ids.empty() || ids.size() > MAX_MEMBERS)
        refuse(field, "must name 1 to " + std::to_string(MAX_MEMBERS) + " accounts");
    for (size_t i = 0; i < ids.size(); ++i) text(ids[i], field + "[" + std::to_string(i) + "]", 64);
}

std::string BackendChecks::jsonValue(const nlohmann::json& value, const std::string& field, bool mustBeRecord,
                                     size_t maxBytes) {
    if (mustBeRecord && !value.is_object()) refuse(field, "must be a record");
    std::string tooLong = "longer than " + std::to_string(maxBytes) + " bytes";
    // A lower bound of the text's length, kept while walking, stops a huge value early.
    size_t bytes = 0;
    // A node still to visit. The pointer leads into the caller's value, which stays unchanged
    // during the walk; the path is kept for messages.
    struct Pending {
        const nlohmann::json* node;
        int depth;
        std::string path;
    };
    std::vector<Pending> pending{{&value, 1, field}};
    while (!pending.empty()) {
        // Moved out before the pop, because the children pushed below may reallocate the vector
        // and would invalidate a reference into it.
        Pending at = std::move(pending.back());
        pending.pop_back();
        if (at.depth > MAX_JSON_DEPTH)
            refuse(field, "nested deeper than " + std::to_string(MAX_JSON_DEPTH) + " levels");
        const nlohmann::json& node = *at.node;
        // One byte for the node is the least it can take as text. For [1,2] the count is 1 for the
        // list, 2 for its items and 1 for each number, 5 in all, which is its exact length; quotes
        // and escapes are left out, so other values count lower than their text.
        bytes += 1;
        if (node.is_string()) {
            const auto& textValue = node.get_ref<const std::string&>();
            bytes += textValue.size();
            // A text that already breaks the limit is not scanned; the size check at the end of
            // the loop refuses it.
            if (bytes <= maxBytes && !Utf8Text::characters(textValue)) refuse(at.path, "not valid UTF-8");
        } else if (node.is_number_float() && !std::isfinite(node.get<double>())) {
            // dump would write such a number as null and change the value without notice.
            refuse(at.path, "numbers must be finite");
        } else if (node.is_object()) {
            for (const auto& [key, child] : node.items()) {
                bytes += key.size() + 1;
                if (bytes > maxBytes) break;
                if (!Utf8Text::characters(key)) refuse(at.path, "a key is not valid UTF-8");
                // The key has no length limit of its own here, so the path takes a printable form
                // of it.
                pending.push_back({&child, at.depth + 1, at.path + "." + SafeName::printable(key, 64)});
            }
        } else if (node.is_array()) {
            size_t index = 0;
            for (const auto& child : node) {
                if (++bytes > maxBytes) break;
                pending.push_back({&child, at.depth + 1, at.path + "[" + std::to_string(index++) + "]"});
            }
        }
        if (bytes > maxBytes) refuse(field, tooLong);
    }
    // dump recurses and throws its own exception on invalid UTF-8, so it must come after the walk
    // has bounded the depth and checked the texts. The exact length is known only now, since
    // escapes can make the text longer than the count.
    std::string dumped = value.dump();
    if (dumped.size() > maxBytes) refuse(field, tooLong);
    return dumped;
}

// Out-of-range counts are adjusted, not refused: with max 100, -5 gives 0 and 500 gives 100.
int BackendChecks::count(int value, int max) {
    return std::clamp(value, 0, max);
}

// Both letter cases pass and the value is not normalised. The message leaves the secret out.
void BackendChecks::secret(const std::string& value, const std::string& field) {
    bool hex = value.size() == 64 && std::all_of(value.begin(), value.end(), [](char c) {
                   return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
               });
    if (!hex) refuse(field, "must be 64 hexadecimal digits");
}

// Looks at depth alone; a wide or long value is copied whole, and its size is left to the other
// checks.
nlohmann::json BackendChecks::boundedCopy(const nlohmann::json& value) {
    std::vector<std::pair<const nlohmann::json*, int>> pending{{&value, 1}};
    bool tooDeep = false;
    while (!pending.empty() && !tooDeep) {
        auto [node, depth] = pending.back();
        pending.pop_back();
        if (depth > MAX_JSON_DEPTH) tooDeep = true;
        if (node->is_structured())
            for (const auto& child : *node) pending.push_back({&child, depth + 1});
    }
    if (!tooDeep) return value;
    nlohmann::json standIn = nlohmann::json::array();
    // Starts from an empty list, one level, and wraps it 31 times to reach 32. The record or list
    // added below makes 33, one more than MAX_JSON_DEPTH, so jsonValue is sure to refuse it.
    for (int level = 2; level < MAX_JSON_DEPTH + 1; ++level) standIn = nlohmann::json::array({standIn});
    if (value.is_object()) return nlohmann::json{{"nested", standIn}};
    return nlohmann::json::array({standIn});
}
