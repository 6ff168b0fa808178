/*
 * Decides whether an item record may be held, and returns the first problem found as a text, or
 * nothing. A list goes cell by cell through the record check, which sends each field to a rule
 * chosen by its key. Keys without a rule of their own fall to a recursive check that limits size
 * and depth. Nothing is changed or stored on the way.
 */
#include "base/ItemFieldCheck.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string_view>

namespace {

constexpr std::array<std::string_view, 11> TEXTS = {"id",          "name",          "type",   "rarity",
                                                    "description", "dungeon",       "effect", "ai",
                                                    "bullet",      "bulletPattern", "texture"};
constexpr std::array<std::string_view, 13> NUMBERS = {
    "attackDamage", "attackSpeed", "critChance", "critDamage", "health", "knockback", "lifeSteal",
    "moveSpeed",    "price",       "range",      "charges",    "UID",    "coolDown"};
constexpr std::array<std::string_view, 5> FLAGS = {"twoHanded", "soulbound", "spectral", "reflected",
                                                   "isItem"};

template <std::size_t N>
bool among(const std::array<std::string_view, N>& keys, const std::string& key) {
    return std::find(keys.begin(), keys.end(), key) != keys.end();
}

// The type test comes first because reading a text or list as a double would throw. NaN and
// infinities fail even though they count as numbers.
bool finiteWithin(const nlohmann::json& value, double low, double high) {
    if (!value.is_number()) return false;
    double number = value.get<double>();
    return std::isfinite(number) && number >= low && number <= high;
}

bool whole(const nlohmann::json& value) {
    return value.is_number() && std::trunc(value.get<double>()) == value.get<double>();
}

}  // namespace

// The length is counted in bytes, so a text with accented letters reaches the limit with fewer
// characters.
bool ItemFieldCheck::soundText(const nlohmann::json& value, std::size_t length) {
    if (!value.is_string()) return false;
    const std::string& text = value.get_ref<const std::string&>();
    if (text.size() > length) return false;
    return std::none_of(text.begin(), text.end(), [](char c) {
        // Where char is signed, the bytes of non-ASCII UTF-8 letters are negative and would fall
        // below 0x20. The cast keeps such letters allowed.
        auto byte = static_cast<unsigned char>(c);
        return byte < 0x20 || byte == 0x7F;
    });
}

std::optional<std::string> ItemFieldCheck::valueProblem(const nlohmann::json& value, int depth) {
    if (value.is_null() || value.is_boolean()) return std::nullopt;
    if (value.is_number())
        return finiteWithin(value, -MAX_NUMBER, MAX_NUMBER)
                   ? std::nullopt
                   : std::optional<std::string>("a number out of range");
    if (value.is_string())
        return soundText(value, MAX_TEXT) ? std::nullopt
                                          : std::optional<std::string>("a text too long or unprintable");
    // Only lists and records get this far, and the limit stops the recursion. In [[[1]]] the
    // innermost list is at depth 2 and its number at depth 3, which passes. A fourth list inside
    // would be at depth 3 and is refused, even when empty.
    if (depth >= MAX_DEPTH) return "nested too deep";
    if (value.size() > MAX_ENTRIES) return "too many entries";
    for (const auto& [key, child] : value.items()) {
        if (key.size() > MAX_KEY) return "a key too long";
        if (auto problem = valueProblem(child, depth + 1)) return problem;
    }
    return std::nullopt;
}

// The key is checked before anything else because the later messages quote it. A null is refused
// for the keys with a rule of their own, but passes under any other key.
std::optional<std::string> ItemFieldCheck::fieldProblem(const std::string& key, const nlohmann::json& value) {
    if (key.empty() || key.size() > MAX_KEY || !soundText(key, MAX_KEY))
        return "a key too long or unprintable";
    auto named = [&key](const char* what) { return std::optional<std::string>(key + ": " + what); };
    if (among(TEXTS, key)) return soundText(value, MAX_TEXT) ? std::nullopt : named("no sound text");
    if (among(FLAGS, key)) return value.is_boolean() ? std::nullopt : named("not true or false");
    // A stack is a whole number from 1 up to the cap that ItemRecord::amount also applies. A
    // level, by contrast, may have a fraction.
    if (key == "amount")
        return finiteWithin(value, 1, MAX_AMOUNT) && whole(value) ? std::nullopt : named("no whole count");
    if (key == "level")
        return finiteWithin(value, 0, MAX_LEVEL) ? std::nullopt : named("no level within range");
    if (among(NUMBERS, key))
        return finiteWithin(value, -MAX_NUMBER, MAX_NUMBER) ? std::nullopt : named("no number within range");
    if (auto problem = valueProblem(value, 0)) return named(problem->c_str());
    return std::nullopt;
}

std::optional<std::string> ItemFieldCheck::problem(const nlohmann::json& record) {
    if (!record.is_object()) return "no keyed record";
    if (record.size() > MAX_ENTRIES) return "too many fields";
    // The "texture" key marks an empty cell, as in ItemRecord::isEmpty, so such a record needs no
    // id. Its fields are still checked.
    bool empty = record.contains("texture");
    // contains must come before the lookup: on a const record, [] with a missing key is undefined
    // behaviour.
    if (!empty && (!record.contains("id") || !record["id"].is_string() ||
                   record["id"].get_ref<const std::string&>().empty()))
        return "no id";
    for (const auto& [key, value] : record.items())
        if (auto problem = fieldProblem(key, value)) return problem;
    return std::nullopt;
}

std::optional<std::string> ItemFieldCheck::listProblem(const nlohmann::json& list, std::size_t maxCells) {
    if (!list.is_array()) return "no list";
    if (list.size() > maxCells) return "more than " + std::to_string(maxCells) + " cells";
    for (std::size_t i = 0; i < list.size(); ++i)
        if (auto problem = ItemFieldCheck::problem(list[i]))
            return "cell " + std::to_string(i) + ": " + *problem;
    return std::nullopt;
}
