/*
 * Builds item records and reads their fields so that a missing or wrongly typed one gives a plain
 * default instead of an exception.
 */
#include "base/ItemRecord.h"

#include <cmath>

// The record is always an object, which the key lookups rely on. Other input gives a record
// without fields, and that is not the empty-cell record, as it lacks "texture".
ItemRecord::ItemRecord(nlohmann::json fields)
    : record(std::make_shared<nlohmann::json>(fields.is_object() ? std::move(fields)
                                                                 : nlohmann::json::object())) {}

// Each call makes its own record, so filling one empty cell leaves the others untouched.
ItemRecord ItemRecord::empty() {
    return ItemRecord(nlohmann::json{{"texture", EMPTY_TEXTURE}});
}

ItemRecord ItemRecord::clone() const {
    return ItemRecord(*record);
}

std::string ItemRecord::text(const std::string& key) const {
    auto it = record->find(key);
    return it != record->end() && it->is_string() ? it->get<std::string>() : std::string();
}

std::optional<double> ItemRecord::number(const std::string& key) const {
    auto it = record->find(key);
    if (it == record->end() || !it->is_number()) return std::nullopt;
    double value = it->get<double>();
    if (!std::isfinite(value)) return std::nullopt;
    return value;
}

bool ItemRecord::flag(const std::string& key) const {
    auto it = record->find(key);
    return it != record->end() && it->is_boolean() && it->get<bool>();
}

int ItemRecord::amount() const {
    double value = numberOr("amount", 1);
    if (value < 0) return 0;
    // The bounds come before the cast, since converting a double beyond int's range is undefined.
    // 2.9 gives 2, and a missing amount gives 1.
    return value > 1e9 ? 1'000'000'000 : static_cast<int>(value);
}

// -1 stands for no usable UID.
int ItemRecord::uid() const {
    double value = numberOr("UID", -1);
    return value < -1 || value > 2e9 ? -1 : static_cast<int>(value);
}

std::string ItemRecord::texture() const {
    if (isEmpty()) return EMPTY_TEXTURE;
    return "items/" + type() + "/" + text("id");
}
