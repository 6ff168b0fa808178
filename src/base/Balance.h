#pragma once

#include <nlohmann/json.hpp>

// The balance formulas that set the numbers of every item and captured monster: levelling
// an item, the spectral copy, the blend of two items and the scaling of a beast. Pure
// functions over records (keyed JSON records) that callers own; reached as Random helpers.
class Balance {
public:
    // The largest number the game computes with (gold, damage, counters): sums and products
    // of a few such numbers stay finite. A saved number beyond it is held at it where it enters.
    static constexpr double MAX_NUMBER = 1e100;
    // A copy levelled by `level` at ascension level `ascension` (both cut toward zero);
    // unchanged unless ascension > 0 and the family is not "consumable", or `force`.
    static nlohmann::json itemLevelUp(const nlohmann::json& record, double level, double ascension,
                                      bool force = false);
    // The stronger copy a slain enemy hero drops (level 10 when absent, then x 1.25).
    static nlohmann::json itemSpectralize(const nlohmann::json& record);
    // Blends `added` into `main` in place (name, stats, penalty, clean-up) and returns `main`.
    static nlohmann::json& itemCombine(nlohmann::json& main, const nlohmann::json& added,
                                       bool penalty = true);
    // A copy of a monster row at `level` (cut toward zero) with its stats scaled.
    static nlohmann::json beastLevelUp(const nlohmann::json& row, double level);
    // The blended name of two item names ("War Axe" + "Plank Shield" = "Warank Axeeld").
    static std::string combineNames(const std::string& main, const std::string& added);

private:
    static void levelEffects(nlohmann::json& record, double level, double ascension);
    static void mergeField(nlohmann::json& main, const std::string& key, const nlohmann::json& value);
};
