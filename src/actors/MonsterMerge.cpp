/*
 * Merges one JSON row into another in place, and blends two names by pairing their longer words
 * from left to right. The two functions share no state and just read the drawn side.
 */
#include "actors/MonsterMerge.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <sstream>
#include <vector>

namespace {

// Fields that a merge never touches.
const std::array<const char*, 12> KEPT{"dungeon", "charges", "name",   "id", "uid",  "description",
                                       "type",    "rarity",  "amount", "ai", "herd", "twoHanded"};

std::vector<std::string> words(const std::string& text) {
    std::vector<std::string> list;
    std::istringstream in(text);
    for (std::string word; std::getline(in, word, ' ');)
        if (!word.empty()) list.push_back(word);
    return list;
}

std::string lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

}  // namespace

void MonsterMerge::mergeRow(nlohmann::json& copy, const nlohmann::json& drawn) {
    // If either side is not an object, the copy stays as it is.
    if (!copy.is_object() || !drawn.is_object()) return;
    for (const auto& [key, value] : drawn.items()) {
        if (std::find(KEPT.begin(), KEPT.end(), key) != KEPT.end()) continue;
        auto own = copy.find(key);
        // Bullet fields are not summed even when numeric: an existing "bullet" stays, while
        // "bulletPattern" is replaced.
        bool projectile = key == "bullet" || key == "bulletPattern";
        if (own != copy.end() && own->is_number() && value.is_number() && !projectile) {
            // Health 100 with a drawn 40 becomes 120; another number, 10 with a drawn 5, becomes
            // 11. The sum is stored as a double even when both were integers.
            double share = key == "health" || key == "level" ? 0.5 : 0.2;
            *own = own->get<double>() + value.get<double>() * share;
        } else if (own == copy.end() || key == "bulletPattern") {
            copy[key] = value;
        }
    }
}

std::string MonsterMerge::blendNames(const std::string& own, const std::string& drawn) {
    std::vector<std::string> a = words(own);
    std::vector<std::string> b = words(drawn);
    std::string result;
    std::size_t j = 0;
    for (const std::string& word : a) {
        if (word.size() < 3) continue;
        while (j < b.size() && b[j].size() < 3) ++j;
        // `j` walks the drawn words in step with the own ones, so each drawn word is used once at
        // most.
        std::string piece = j < b.size() ? word.substr(0, 3) + lower(b[j].substr(b[j].size() - 3)) : word;
        if (!result.empty()) result += " ";
        result += piece;
        ++j;
    }
    if (j + 1 < b.size()) result += lower(b[j].substr(0, 3));
    result.erase(std::remove(result.begin(), result.end(), '*'), result.end());
    return result;
}
