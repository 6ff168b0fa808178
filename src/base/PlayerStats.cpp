/*
 * Stores, restores and clears counters in one map, which the constructor fills with every known
 * label at 0. Damage records go to one of two labels by size, so a reader has to look at both. The
 * raid figures stay outside the map, and save and load leave them alone.
 */
#include "base/PlayerStats.h"

#include <algorithm>
#include <cmath>

#include "base/Balance.h"

PlayerStats::PlayerStats(Player* owner) : player(owner) {
    for (const char* label : labelList) map[label] = 0;
}

void PlayerStats::setValueMax(const std::string& label, double value) {
    auto it = map.find(label);
    if (it == map.end()) {
        map[label] = value;
    } else if (value > it->second) {
        it->second = value;
    }
}

void PlayerStats::recordHit(double damage) {
    if (damage >= BILLION_FROM) {
        // A hit of 2,000,000,000 is stored as 2, and MAX_DAMAGE keeps the record it had.
        setValueMax(MAX_BILLION_DAMAGE, damage * 1e-9);
    } else {
        setValueMax(MAX_DAMAGE, damage);
    }
}

void PlayerStats::recordAverageDPS(double record) {
    if (record >= BILLION_FROM) {
        // setValue overwrites without comparing, so the caller must already know that this is a
        // record.
        setValue(MAX_AVERAGE_BILLION_DPS, record * 1e-9);
    } else {
        setValue(MAX_AVERAGE_DPS, record);
    }
}

double PlayerStats::value(const std::string& label) const {
    auto it = map.find(label);
    return it == map.end() ? 0 : it->second;
}

nlohmann::json PlayerStats::save() const {
    nlohmann::json saved = nlohmann::json::object();
    for (const auto& [label, number] : map) saved[label] = number;
    return saved;
}

void PlayerStats::load(const nlohmann::json& saved) {
    // Clearing first keeps earlier counts from surviving when the saved record lacks a label or is
    // no object.
    for (const char* label : labelList) map[label] = 0;
    if (!saved.is_object()) return;
    for (const char* label : labelList) {
        auto number = saved.find(label);
        if (number == saved.end() || !number->is_number()) continue;
        double read = number->get<double>();
        // A number that is not finite leaves the 0 set above; a negative one is raised to 0.
        if (std::isfinite(read)) map[label] = std::clamp(read, 0.0, Balance::MAX_NUMBER);
    }
}

void PlayerStats::reset() {
    for (const char* label : labelList) map[label] = 0;
    resetRaid();
}

void PlayerStats::resetRaid() {
    raidDuration = 0;
    raidFloor = 1;
    raidGold = 0;
    raidItems = 0;
    raidEnemies = 0;
    raidExperience = 0;
    raidBossKilled = false;
}
