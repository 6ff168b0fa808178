/*
 * Holds the rules that storages share: which names are allowed, how large and how deep a record
 * may be, and when the player is told of a failed flush. The limits are checked on text before
 * parsing and on values before writing, the latter for depth alone.
 */
#include "platform/storage/Storage.h"

#include <utility>
#include <vector>

#include "platform/SafeName.h"

bool Storage::isValidName(const std::string& name) {
    return SafeName::isPlain(name);
}

std::string Storage::takeNotice() {
    return std::exchange(notice, std::string());
}

void Storage::flushed(bool ok, const std::string& why) {
    if (ok) {
        failing = false;
        notice.clear();
        return;
    }
    // Only the first failure after a success makes a notice: the outcomes fail, fail, success,
    // fail make two, at the first and the last.
    if (failing) return;
    failing = true;
    notice = "Your progress cannot be saved: " + why;
}

bool Storage::parse(const std::string& text, nlohmann::json& value, std::string& why) {
    if (text.size() > MAX_RECORD_BYTES) {
        why = "larger than " + std::to_string(MAX_RECORD_BYTES >> 20) + " MB";
        return false;
    }
    // The nesting and the entries are measured on the text itself, so that no deep or huge
    // value is ever built. Commas counted at each level stand for the entries there.
    std::vector<std::size_t> commas(MAX_DEPTH + 2, 0);
    int depth = 0;
    bool inString = false;
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (inString) {
            if (c == '\\')
                ++i;
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > MAX_DEPTH) {
                why = "nested deeper than " + std::to_string(MAX_DEPTH) + " levels";
                return false;
            }
            // A new list starts at zero, whatever an earlier one at this level had. Commas stand
            // between entries, so 19,999 of them pass as 20,000 entries and the next one is
            // refused.
            commas[static_cast<std::size_t>(depth)] = 0;
        } else if (c == ']' || c == '}') {
            // A closing bracket too many is left for the parser to refuse; the check keeps the
            // level from going below zero.
            if (depth > 0) --depth;
        } else if (c == ',' && depth > 0 && ++commas[static_cast<std::size_t>(depth)] >= MAX_ENTRIES) {
            why = "more than " + std::to_string(MAX_ENTRIES) + " entries in one list or keyed record";
            return false;
        }
    }
    // The last argument turns exceptions off, so bad text comes back as a discarded value.
    value = nlohmann::json::parse(text, nullptr, false);
    if (value.is_discarded()) {
        value = nullptr;
        why = "not valid JSON";
        return false;
    }
    return true;
}

bool Storage::isShallow(const nlohmann::json& value) {
    // The list holds pointers into `value`, with the root at depth 0. 64 arrays inside each other
    // pass; a 65th, found at depth 64, is refused, which is the limit parse sets for text.
    std::vector<std::pair<const nlohmann::json*, int>> open{{&value, 0}};
    while (!open.empty()) {
        auto [node, depth] = open.back();
        open.pop_back();
        if (!node->is_structured()) continue;
        if (depth + 1 > MAX_DEPTH) return false;
        for (const nlohmann::json& child : *node) open.emplace_back(&child, depth + 1);
    }
    return true;
}
