/*
 * Copies JSON values and merges one record into another in place.
 */
#include "base/Records.h"

using nlohmann::json;

json Records::clone(const json& value) {
    return value;
}

void Records::addStats(json& main, const json& added) {
    if (!main.is_object() || !added.is_object()) return;
    for (const auto& [key, value] : added.items()) {
        // A null counts as missing: {a: null, b: 2} plus {a: 3, b: 5} gives {a: 3, b: 7}. Other
        // mismatched fields keep main's value.
        auto it = main.find(key);
        if (it == main.end() || it->is_null())
            main[key] = value;
        else if (it->is_number() && value.is_number())
            *it = it->get<double>() + value.get<double>();
    }
}
