/*
 * Turns hero records that arrive as JSON into records the game can apply, in two ways. fromOutside
 * repairs: it bounds numbers, cuts texts and rebuilds the worn pieces from the items table, and
 * fromEntry feeds it after joining and parsing the text of a fetched entry. fromOwn changes no
 * field it accepts and refuses the whole record at the first one that does not fit. Both copy
 * known fields into a new object, so unknown ones fall away. repairModules and holdNumbers instead
 * edit a single item record in place.
 */
#include "actors/HeroRecord.h"

#include <algorithm>
#include <cmath>

#include "actors/Equipment.h"
#include "base/Balance.h"
#include "base/ItemFieldCheck.h"
#include "base/JsonHelper.h"

namespace {

// A whole number within [low, high] from a number value; nothing for anything else.
std::optional<long long> wholeWithin(const nlohmann::json& value, long long low, long long high) {
    if (!value.is_number()) return std::nullopt;
    double number = value.get<double>();
    if (!std::isfinite(number)) return std::nullopt;
    // The inner clamp keeps the cast defined, since a double too large for a long long has no
    // valid conversion. The fraction is cut before the range applies: within 1 to 999, 3.9 becomes
    // 3, 0 becomes 1 and 5000 becomes 999.
    return std::clamp(static_cast<long long>(std::trunc(std::clamp(number, -1e12, 1e12))), low, high);
}

// Printable text, cut to a length; anything that is no text becomes empty.
std::string shortText(const nlohmann::json& value, std::size_t length) {
    // The length counts bytes that are kept, so a dropped control character uses none of it.
    if (!value.is_string()) return "";
    std::string text;
    for (unsigned char c : value.get<std::string>())
        if (c >= 0x20 && c != 0x7F && text.size() < length) text += static_cast<char>(c);
    return text;
}

// Takes only the id, the level and two flags from the piece; all other fields come from the items
// row with that id. An unknown id, or a type that is not worn, leaves the slot empty. A level of
// 4.8 becomes 4, and one that is missing or no number becomes 0.
nlohmann::json rebuiltPiece(const nlohmann::json& piece, const JsonHelper& items, int ascension) {
    nlohmann::json id = piece.is_object() ? piece.value("id", nlohmann::json()) : nlohmann::json();
    if (!id.is_string()) return Equipment::emptyRecord();
    const nlohmann::json* row = items.findFirst({"id"}, {id});
    std::string type = row ? row->value("type", "") : "";
    if (!row || type == "consumable" || type == "gold" || type == "gem") return Equipment::emptyRecord();
    long long level =
        wholeWithin(piece.value("level", nlohmann::json(0)), 0, HeroRecord::MAX_ITEM_LEVEL).value_or(0);
    nlohmann::json rebuilt = Balance::itemLevelUp(*row, static_cast<double>(level), ascension);
    // A flag counts only as a true boolean; a 1 or a text is ignored, and the rebuilt piece keeps
    // what it has.
    for (const char* flag : {"spectral", "soulbound"})
        if (piece.value(flag, nlohmann::json()).is_boolean()) rebuilt[flag] = piece.value(flag, false);
    return rebuilt;
}

}  // namespace

// Sharing the equipment's own table keeps record slots and worn slots from drifting apart.
const std::array<const char*, 10>& HeroRecord::slots() {
    return Equipment::SLOTS;
}

void HeroRecord::repairModules(nlohmann::json& itemRecord) {
    if (!itemRecord.is_object()) return;
    auto field = itemRecord.find("ai");
    if (field == itemRecord.end() || !field->is_string()) return;
    const std::string old = "blocknockback";
    std::string ai = *field;
    auto at = ai.find(old);
    if (at == std::string::npos) return;
    // "blocknockback2" becomes "block12". A second run changes nothing, as the old word is gone.
    itemRecord["ai"] = "block1" + ai.substr(at + old.size());
}

// Only the record's own fields are looked at, not numbers inside nested lists or objects, and a
// missing level or amount is not added.
void HeroRecord::holdNumbers(nlohmann::json& itemRecord) {
    if (!itemRecord.is_object()) return;
    // Keys are collected and erased after the loop, because erasing during it would invalidate the
    // iterator.
    std::vector<std::string> broken;
    for (auto& [key, value] : itemRecord.items()) {
        if (!value.is_number()) continue;
        double number = value.get<double>();
        if (!std::isfinite(number)) {
            broken.push_back(key);
            continue;
        }
        double held = std::clamp(number, -Balance::MAX_NUMBER, Balance::MAX_NUMBER);
        // Item levels keep their fraction (a combined piece stands at 4.8).
        if (key == "level") held = std::clamp(held, 0.0, ItemFieldCheck::MAX_LEVEL);
        // An amount of 2.7 becomes 2, and 0 becomes 1.
        if (key == "amount") held = std::clamp(std::trunc(held), 1.0, MAX_ITEM_AMOUNT);
        // Writing only on a change lets a sound whole number keep its integer type; a held one is
        // stored as a double.
        if (held != number) value = held;
    }
    for (const std::string& key : broken) itemRecord.erase(key);
}

// The id and the level are the only fields that can refuse the record. A level of -5 is raised to
// 1, but a text or a missing level gives nothing. The other numbers fall back to 0 and the texts
// to empty.
std::optional<nlohmann::json> HeroRecord::fromOutside(const nlohmann::json& record, const std::string& heroId,
                                                      const JsonHelper& items, int ascension) {
    if (!record.is_object() || record.value("id", nlohmann::json()) != heroId) return std::nullopt;
    auto level = wholeWithin(record.value("level", nlohmann::json()), 1, MAX_LEVEL);
    if (!level) return std::nullopt;
    nlohmann::json clean{
        {"id", heroId},
        {"playerId", shortText(record.value("playerId", nlohmann::json()), MAX_NAME)},
        {"name", shortText(record.value("name", nlohmann::json()), MAX_NAME)},
        {"level", *level},
        {"experience", wholeWithin(record.value("experience", nlohmann::json(0)), 0, 1LL << 40).value_or(0)},
        {"points", wholeWithin(record.value("points", nlohmann::json(0)), 0, 2 * MAX_LEVEL).value_or(0)}};
    for (const char* skill : {"skill0", "skill1"})
        clean[skill] = wholeWithin(record.value(skill, nlohmann::json(0)), 0, MAX_SKILL_LEVEL).value_or(0);
    nlohmann::json equipment = nlohmann::json::object();
    const nlohmann::json worn = record.value("equipment", nlohmann::json::object());
    // Each slot gets an entry, so the result has the same shape even when "equipment" is missing
    // or no object.
    for (const char* slot : slots())
        equipment[slot] = worn.is_object() && worn.contains(slot) ? rebuiltPiece(worn[slot], items, ascension)
                                                                  : Equipment::emptyRecord();
    clean["equipment"] = equipment;
    return clean;
}

// `why` is written only on failure. Fields other than the level may be missing and are then left
// out of the result, while missing slots are filled with empty records.
std::optional<nlohmann::json> HeroRecord::fromOwn(const nlohmann::json& record, const std::string& heroId,
                                                  std::string& why) {
    auto fail = [&why](const std::string& problem) {
        why = problem;
        return std::nullopt;
    };
    if (!record.is_object()) return fail("no keyed record");
    if (record.value("id", nlohmann::json()) != heroId) return fail("the id is not " + heroId);
    nlohmann::json own{{"id", heroId}};
    for (const char* key : {"playerId", "name"}) {
        if (!record.contains(key)) continue;
        // A text passes only if shortText would leave it unchanged: no control characters and at
        // most MAX_NAME bytes.
        if (!record[key].is_string() || shortText(record[key], MAX_NAME) != record[key].get<std::string>())
            return fail(std::string(key) + ": no sound text");
        own[key] = record[key];
    }
    struct Whole {
        const char* key;
        long long high;
        bool needed;
    };
    for (Whole w : {Whole{"level", MAX_LEVEL, true}, Whole{"experience", 1LL << 40, false},
                    Whole{"skill0", MAX_SKILL_LEVEL, false}, Whole{"skill1", MAX_SKILL_LEVEL, false},
                    Whole{"points", 2 * MAX_LEVEL, false}}) {
        if (!record.contains(w.key)) {
            if (w.needed) return fail(std::string(w.key) + ": missing");
            continue;
        }
        const nlohmann::json& value = record[w.key];
        auto number = wholeWithin(value, w.key == std::string("level") ? 1 : 0, w.high);
        // wholeWithin bounds and cuts, so any difference from the given value shows a misfit: a
        // level of 1000 comes back as 999 and 3.5 as 3, and both fail. The empty result is tested
        // first because get would throw on a value that is no number.
        if (!number || static_cast<double>(*number) != value.get<double>())
            return fail(std::string(w.key) + ": no whole number within range");
        own[w.key] = value;
    }
    const nlohmann::json worn = record.value("equipment", nlohmann::json::object());
    if (!worn.is_object()) return fail("equipment: no keyed record");
    nlohmann::json equipment = nlohmann::json::object();
    for (const char* slot : slots()) {
        if (!worn.contains(slot)) {
            equipment[slot] = Equipment::emptyRecord();
            continue;
        }
        if (auto problem = ItemFieldCheck::problem(worn[slot]))
            return fail(std::string(slot) + ": " + *problem);
        equipment[slot] = worn[slot];
    }
    own["equipment"] = equipment;
    return own;
}

// The id is looked up in `heroes` first, as fromOutside only compares it with the id it is handed.
std::optional<nlohmann::json> HeroRecord::fromEntry(const nlohmann::json& entry, const JsonHelper& heroes,
                                                    const JsonHelper& items, int ascension) {
    if (!entry.is_object() || !entry.value("Data", nlohmann::json()).is_object()) return std::nullopt;
    const nlohmann::json& data = entry["Data"];
    auto part = [&data](const char* key) -> std::optional<std::string> {
        auto it = data.find(key);
        if (it == data.end() || !it->is_object()) return std::nullopt;
        auto value = it->find("Value");
        if (value == it->end() || !value->is_string()) return std::nullopt;
        return value->get<std::string>();
    };
    std::string text;
    // The parts are pieces of one JSON text and are joined in order before parsing. "data1"
    // decides the form: without it "data" is tried, and a missing "data2" or "data3" adds nothing.
    if (part("data1")) {
        for (const char* key : {"data1", "data2", "data3"}) text += part(key).value_or("");
    } else if (auto whole = part("data")) {
        text = *whole;
    } else {
        return std::nullopt;
    }
    // With exceptions switched off, a broken text yields a discarded value, which the next line
    // turns into nothing.
    nlohmann::json record = nlohmann::json::parse(text, nullptr, false);
    if (record.is_discarded() || !record.is_object()) return std::nullopt;
    nlohmann::json id = record.value("id", nlohmann::json());
    if (!id.is_string() || !heroes.findFirst({"id"}, {id})) return std::nullopt;
    return fromOutside(record, id.get<std::string>(), items, ascension);
}
