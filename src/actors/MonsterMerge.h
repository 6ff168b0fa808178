#pragma once

#include <nlohmann/json.hpp>
#include <string>

// The combined monster: another monster row merged into a monster's own copy of its row,
// numbers added in part, missing fields and the drawn bullet pattern taken over, and the
// two names blended into one. Pure functions over rows, used by Enemy.
class MonsterMerge {
public:
    // Adds `drawn` into `copy`: "health" and "level" gain half the drawn value, other shared
    // numbers a fifth; fields the copy lacks, and "bulletPattern", are taken over. The
    // identity fields ("dungeon", "name", "id", "ai", ...) are left alone.
    static void mergeRow(nlohmann::json& copy, const nlohmann::json& drawn);
    // The blended name: for each word of `own` of three letters or more, its first three
    // letters and the last three of the next long word of `drawn` in lower case (the word
    // whole once `drawn` runs out); then the start of a word of `drawn` left over. "Giant
    // Bat" and "Big Snake" give "Giabig Batake".
    static std::string blendNames(const std::string& own, const std::string& drawn);
};
