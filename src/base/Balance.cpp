/*
 * Computes the stats of levelled, spectral and combined items and of levelled beasts, working on
 * JSON records whose fields may be missing. The levelling and spectral functions change a clone
 * and return it, while itemCombine edits its first argument in place. Nearly all the arithmetic
 * goes through change, which skips a field that is absent or not a number, so a record does not
 * gain stats it never had; merging is the exception and can add fields.
 */
#include "base/Balance.h"

#include <array>
#include <cctype>
#include <cmath>
#include <functional>
#include <string_view>

#include "base/Arithmetic.h"
#include "base/Records.h"

using nlohmann::json;

namespace {

// A number stored as text counts as absent, and so does any key of a record that is not an object.
bool present(const json& record, const char* key) {
    auto it = record.find(key);
    return it != record.end() && it->is_number();
}

// Applies fn to the numeric field `key` where it is present.
void change(json& record, const char* key, const std::function<double(double)>& fn) {
    // The result is stored as a double, even where the field held an integer.
    if (present(record, key)) record[key] = fn(record[key].get<double>());
}

void scale(json& record, const char* key, double factor) {
    change(record, key, [factor](double v) { return v * factor; });
}

std::string lower(std::string text) {
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

std::vector<std::string> splitWords(const std::string& name) {
    std::vector<std::string> words;
    std::size_t start = 0;
    while (true) {
        std::size_t space = name.find(' ', start);
        // At the last word space is npos; the length is then huge and substr cuts it to the end of
        // the text. Two spaces in a row give an empty word, which combineNames skips as too short.
        words.push_back(name.substr(start, space - start));
        if (space == std::string::npos) return words;
        start = space + 1;
    }
}

// Fields that itemCombine leaves as the main item has them; "name" is listed because it is merged
// separately. The array size has to grow with the list.
constexpr std::array<std::string_view, 14> COMBINE_KEEPS{
    "dungeon", "charges", "name",          "id",    "description", "type",  "rarity",
    "amount",  "ai",      "bulletPattern", "price", "twoHanded",   "range", "spectral"};

}  // namespace

json Balance::itemLevelUp(const json& record, double levelIn, double ascensionIn, bool force) {
    json copy = Records::clone(record);
    double R = std::trunc(ascensionIn);
    bool consumable = copy.is_object() && copy.value("family", json()) == "consumable";
    // Without force, only a positive ascension on a non-consumable changes anything. The ascension
    // is cut to a whole number first, so 0.9 counts as 0 and gives back a plain copy.
    if (!copy.is_object() || !((R > 0 && !consumable) || force)) return copy;

    // The new levels are added to the record's own: level 10 with levelIn 2.7 gives 12. The
    // formulas below use this total, not just the levels gained.
    double L = (present(copy, "level") ? copy["level"].get<double>() : 0) + std::trunc(levelIn);
    copy["level"] = L;
    change(copy, "price", [&](double p) { return p + p * (L + R) * 0.4; });
    change(copy, "health", [&](double h) {
        // With L = 10 and R = 1, health 100 grows by 100 x (150 + 1) to 15200. From R = 3 a flat
        // bonus is added, 180000 at first, and from R = 11 the sum including that bonus is
        // tripled.
        h = h + h * (1.5 * L * L + R * R * R);
        if (R > 2) h += 20000 * R * R;
        if (R > 10) h *= 3;
        return Arithmetic::round2(h);
    });
    change(copy, "attackDamage", [&](double a) {
        a = a + a * (L * L + R * R * R) * 0.5;
        if (R > 2) a += 10000 * R * R;
        return Arithmetic::round2(a);
    });
    const std::array<std::pair<const char*, double>, 4> growth{
        {{"critDamage", 0.022}, {"lifeSteal", 0.008}, {"moveSpeed", 0.008}, {"attackSpeed", 0.007}}};
    for (const auto& [key, rate] : growth)
        change(copy, key, [&, rate = rate](double v) { return Arithmetic::round2(v + v * (L + R) * rate); });
    levelEffects(copy, L, R);
    return copy;
}

void Balance::levelEffects(json& record, double L, double R) {
    auto effects = record.find("effects");
    if (effects == record.end() || !effects->is_array()) return;
    for (json& entry : *effects) {
        if (!entry.is_object()) continue;
        // An amount of exactly 1 stays as it is; 50 with L = 10 and R = 2 becomes 50 + 50 x 14 x
        // 0.01 = 57.
        change(entry, "amount", [&](double a) { return a == 1 ? a : a + a * (L + R * R) * 0.01; });
        // The cooldown shrinks by 1% per L + R but ends no lower than 60, so a value that was
        // under 60 is raised to it.
        change(entry, "coolDown", [&](double c) { return std::max(60.0, c - c * (L + R) * 0.01); });
    }
}

json Balance::itemSpectralize(const json& record) {
    json copy = Records::clone(record);
    if (!copy.is_object()) return copy;
    // Set before the scaling, so a record without a level ends at 10 x 1.25 = 12.5; the result can
    // be fractional.
    if (!present(copy, "level")) copy["level"] = 10;
    const std::array<std::pair<const char*, double>, 8> factors{{{"level", 1.25},
                                                                 {"price", 1.25},
                                                                 {"health", 1.25},
                                                                 {"attackDamage", 1.25},
                                                                 {"critDamage", 1.25},
                                                                 {"lifeSteal", 1.1},
                                                                 {"moveSpeed", 1.2},
                                                                 {"attackSpeed", 1.1}}};
    for (const auto& [key, factor] : factors) scale(copy, key, factor);
    return copy;
}

// Pairs the words of three or more letters in order and joins the start of one to the end of the
// other: "Iron Sword" and "Flame Axe" give "Iroame Swoaxe". Main words left without a partner stay
// whole.
std::string Balance::combineNames(const std::string& main, const std::string& added) {
    std::vector<std::string> mainWords = splitWords(main);
    std::vector<std::string> addedWords = splitWords(added);
    std::string name;
    std::size_t j = 0;
    bool first = true;
    for (const std::string& word : mainWords) {
        if (word.size() < 3) continue;
        while (j < addedWords.size() && addedWords[j].size() < 3) ++j;
        std::string part = word;
        if (j < addedWords.size())
            part = word.substr(0, 3) + lower(addedWords[j].substr(addedWords[j].size() - 3));
        name += (first ? "" : " ") + part;
        first = false;
        ++j;
    }
    // Needs at least two added words left over, and takes the first of them: "Sword" with "Flame
    // Axe Doom" gives "Swoame" and then "axe", so "Swoameaxe".
    if (j + 1 < addedWords.size()) name += lower(addedWords[j].substr(0, 3));
    std::erase(name, '*');
    return name;
}

void Balance::mergeField(json& main, const std::string& key, const json& value) {
    auto it = main.find(key);
    bool has = it != main.end() && !it->is_null();
    // Objects, arrays and "bullet" replace the main value outright, since there is no sum to form.
    if (key == "bullet" || value.is_structured()) {
        main[key] = value;
    } else if (value.is_number()) {
        double added = value.get<double>();
        // Main 100 and added 60 give 130; for "level", 10 and 10 give 12. A number the main item
        // lacks comes in at aloneShare, so an added level of 10 alone becomes 5.
        double mainShare = key == "level" ? 0.2 : key == "lifeSteal" ? 0.1 : 0.5;
        double aloneShare = key == "lifeSteal" ? 0.1 : 0.5;
        if (has && it->is_number())
            *it = it->get<double>() + mainShare * added;
        else
            main[key] = aloneShare * added;
    } else if (value.is_boolean()) {
        // The flag is set if either item has it; a main value that is not a boolean counts as
        // false.
        main[key] = has ? (it->is_boolean() && it->get<bool>()) || value.get<bool>() : value.get<bool>();
    } else if (!has) {
        main[key] = value;
    }
}

json& Balance::itemCombine(json& main, const json& added, bool penalty) {
    if (!main.is_object() || !added.is_object()) return main;
    if (main.value("name", json()).is_string() && added.value("name", json()).is_string())
        main["name"] = combineNames(main["name"].get<std::string>(), added["name"].get<std::string>());
    for (const auto& [key, value] : added.items()) {
        bool kept = std::find(COMBINE_KEEPS.begin(), COMBINE_KEEPS.end(), key) != COMBINE_KEEPS.end();
        if (!kept && !value.is_null()) mergeField(main, key, value);
    }
    // Applied after the merge, so it cuts the combined values, not the main item's share alone.
    if (penalty) {
        scale(main, "attackSpeed", 0.75);
        scale(main, "moveSpeed", 0.75);
        scale(main, "critDamage", 0.75);
        scale(main, "critChance", 0.5);
    }
    // Runs after the penalty, which can push a small value under the limit: 0.012 x 0.75 = 0.009
    // is removed.
    for (const char* key : {"attackSpeed", "moveSpeed", "critDamage", "critChance"})
        if (present(main, key) && std::fabs(main[key].get<double>()) <= 0.01) main.erase(key);
    if (present(main, "knockback") && std::fabs(main["knockback"].get<double>()) < 1) main.erase("knockback");
    return main;
}

json Balance::beastLevelUp(const json& row, double levelIn) {
    json copy = Records::clone(row);
    if (!copy.is_object()) return copy;
    double L = std::trunc(levelIn);
    // Sets the level, where itemLevelUp adds to it, so the row passed in has to hold the base
    // stats and not those of a beast already levelled.
    copy["level"] = L;
    auto grow = [&](const char* key, const std::function<double(double)>& fn) {
        change(copy, key, [&](double v) { return Arithmetic::round2(fn(v)); });
    };
    // At level 2 the factor is 16 + 4, so health 100 becomes 2100.
    grow("health", [&](double v) { return v + v * (std::pow(L, 4) + L * L); });
    grow("attackDamage", [&](double v) { return v + v * (L * L + 0.25 * L * L * L); });
    grow("critDamage", [&](double v) { return v + v * L * L * 0.022; });
    grow("lifeSteal", [&](double v) { return v + v * L * L * 0.008; });
    // The last term does not depend on the base value: a moveSpeed of 0 still reaches 0.3 at level
    // 2, provided the field is present. attackSpeed below works the same way with 0.05 per level.
    grow("moveSpeed", [&](double v) { return v + v * (0.5 * L * L * L + L * L) * 0.000011 + 0.15 * L; });
    grow("attackSpeed", [&](double v) { return v + v * 0.5 * L * L * L * 0.000007 + 0.05 * L; });
    return copy;
}
