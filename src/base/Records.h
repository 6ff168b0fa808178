#pragma once

#include <nlohmann/json.hpp>

// Copies and sums of plain data records.
class Records {
public:
    static nlohmann::json clone(const nlohmann::json& value);
    // Adds each numeric field of `added` to `main`; copies fields `main` lacks.
    static void addStats(nlohmann::json& main, const nlohmann::json& added);
};
