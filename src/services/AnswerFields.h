#pragma once

#include <cmath>
#include <nlohmann/json.hpp>
#include <optional>

// Reading back-end answers, which come from outside the game: a field that is missing or of
// another kind reads as null, and a gem amount is only a finite whole number from 0 up.
namespace AnswerFields {

inline const nlohmann::json& field(const nlohmann::json& record, const char* key) {
    static const nlohmann::json none;
    return record.is_object() && record.contains(key) ? record[key] : none;
}

inline std::optional<double> gemAmount(const nlohmann::json& value) {
    if (!value.is_number()) return std::nullopt;
    double amount = value.get<double>();
    if (!std::isfinite(amount) || amount < 0 || amount != std::floor(amount) || amount > 1e12)
        return std::nullopt;
    return amount;
}

}  // namespace AnswerFields
