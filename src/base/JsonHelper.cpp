/*
 * Finds rows in a table by comparing labelled fields with wanted values, in two different ways.
 * findAll goes through fieldMatches and looseEquals, and the random queries draw from its result.
 * findFirst compares text forms instead, so the two can disagree on the same row. Results point
 * into the table's own data and stay valid only while that list is unchanged.
 */
#include "base/JsonHelper.h"

#include <algorithm>
#include <charconv>

#include "base/NumberText.h"
#include "base/Random.h"

using nlohmann::json;

namespace {

// Stands in for a missing field or value. The helpers return references, so it has to outlive
// every call.
const json NOTHING;

// A text read as a number the way loose equality reads it; nothing when it is no number.
std::optional<double> textToNumber(const std::string& text) {
    auto first = text.find_first_not_of(" \t\n\r");
    if (first == std::string::npos) return std::nullopt;
    auto last = text.find_last_not_of(" \t\n\r");
    const char* begin = text.data() + first;
    const char* end = text.data() + last + 1;
    // from_chars does not accept a leading plus, so it is skipped by hand: " +5 " reads as 5.
    if (*begin == '+') ++begin;
    double number = 0;
    auto [ptr, error] = std::from_chars(begin, end, number);
    // The whole text must be used up, which is why "12px" is no number.
    if (error != std::errc() || ptr != end) return std::nullopt;
    return number;
}

// A scalar as a number for loose equality: numbers, truth values, numeric texts.
std::optional<double> looseNumber(const json& value) {
    if (value.is_number()) return value.get<double>();
    if (value.is_boolean()) return value.get<bool>() ? 1.0 : 0.0;
    if (value.is_string()) return textToNumber(value.get_ref<const std::string&>());
    return std::nullopt;
}

const json& fieldOf(const json& row, const std::string& label) {
    if (!row.is_object()) return NOTHING;
    auto it = row.find(label);
    return it == row.end() ? NOTHING : *it;
}

// A label without a value is compared with null, so it matches rows where that field is null or
// missing.
const json& valueAt(const JsonHelper::Values& values, std::size_t i) {
    return i < values.size() ? values[i] : NOTHING;
}

}  // namespace

// Round brackets matter here: with braces the JSON library can take the list as a single element
// of a new list.
JsonHelper::JsonHelper(json rows) : data(rows.is_array() ? std::move(rows) : json::array()) {}

// The order of the cases decides the result. Null equals only null, not 0. Two texts are compared
// as they stand, so "05" and "5" differ, yet the number 5 equals "05". Across types both sides
// become numbers: true equals "1", but not "true".
bool JsonHelper::looseEquals(const json& field, const json& value) {
    if (field.is_null() || value.is_null()) return field.is_null() && value.is_null();
    if (field.is_string() && value.is_string()) return field == value;
    if (field.is_boolean() && value.is_boolean()) return field == value;
    if (field.is_structured() || value.is_structured()) return field == value;
    auto a = looseNumber(field);
    auto b = looseNumber(value);
    return a && b && *a == *b;
}

std::optional<std::string> JsonHelper::textForm(const json& value) {
    switch (value.type()) {
        case json::value_t::null:
            return std::nullopt;
        case json::value_t::string:
            return value.get<std::string>();
        case json::value_t::boolean:
            return value.get<bool>() ? "true" : "false";
        case json::value_t::array: {
            std::string joined;
            for (std::size_t i = 0; i < value.size(); ++i) {
                if (i > 0) joined += ",";
                // Nested lists flatten and nulls leave a gap: [1,[2,3],null] becomes "1,2,3,".
                joined += textForm(value[i]).value_or("");
            }
            return joined;
        }
        case json::value_t::object:
            return value.dump();
        default:
            return NumberText::numberText(value.get<double>());
    }
}

bool JsonHelper::isTrash(const Row& row) {
    const json& dungeon = fieldOf(row, "dungeon");
    return dungeon.is_string() && dungeon.get_ref<const std::string&>() == "TRASH";
}

bool JsonHelper::fieldMatches(const Row& row, const std::string& label, const json& value) {
    const json& field = fieldOf(row, label);
    // Membership uses strict JSON equality, so a list holding "5" does not match the number 5,
    // while a plain field "5" would.
    if (field.is_array()) return std::find(field.begin(), field.end(), value) != field.end();
    return looseEquals(field, value);
}

bool JsonHelper::rowMatches(const Row& row, const Labels& labels, const Values& values) {
    for (std::size_t i = 0; i < labels.size(); ++i)
        if (!fieldMatches(row, labels[i], valueAt(values, i))) return false;
    return true;
}

std::vector<const JsonHelper::Row*> JsonHelper::findAll(const Labels& labels, const Values& values) const {
    std::vector<const Row*> rows;
    for (const Row& row : data)
        if (rowMatches(row, labels, values)) rows.push_back(&row);
    return rows;
}

const JsonHelper::Row* JsonHelper::findFirst(const Labels& labels, const Values& values) const {
    for (const Row& row : data) {
        bool all = true;
        // Two missing or null sides have no text form and count as equal. Truth values become
        // words, so true does not match 1 here, although findAll accepts it.
        for (std::size_t i = 0; i < labels.size() && all; ++i)
            all = textForm(fieldOf(row, labels[i])) == textForm(valueAt(values, i));
        if (all) return &row;
    }
    return nullptr;
}

const JsonHelper::Row* JsonHelper::findRandom(const Labels& labels, const Values& values,
                                              Random& utils) const {
    // The null filter lets every match that is not trash take part.
    return findRandomWhere(labels, values, nullptr, utils);
}

const JsonHelper::Row* JsonHelper::findRandomWhere(const Labels& labels, const Values& values,
                                                   const RowFilter& suits, Random& utils) const {
    std::vector<const Row*> eligible;
    for (const Row* row : findAll(labels, values))
        if (!isTrash(*row) && (!suits || suits(*row))) eligible.push_back(row);
    const Row* const* drawn = utils.rndArray(eligible);
    // The draw yields a pointer to an element of the eligible list, which ends with this call, so
    // the row pointer is copied out.
    return drawn ? *drawn : nullptr;
}
