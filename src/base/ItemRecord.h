#pragma once

#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

// A handle to one keyed item record (a copy of an items-table row, levelled, then changed in
// place). The view that shows it, the cell that holds it, the hero who wears it and the save
// all hold handles to the same record: two handles are the same item exactly when they point
// at the same record, whatever the fields say. `clone` makes a new record. A cell without an
// item holds an empty record, {"texture": "emptyItem"}.
class ItemRecord {
public:
    static constexpr const char* EMPTY_TEXTURE = "emptyItem";

    // A handle to a new record holding these fields.
    explicit ItemRecord(nlohmann::json fields = nlohmann::json::object());
    // A fresh empty record.
    static ItemRecord empty();

    // A new record with a deep copy of the fields.
    ItemRecord clone() const;
    bool operator==(const ItemRecord& other) const { return record == other.record; }
    bool operator!=(const ItemRecord& other) const { return record != other.record; }

    nlohmann::json& fields() { return *record; }
    const nlohmann::json& fields() const { return *record; }
    nlohmann::json* operator->() { return record.get(); }
    const nlohmann::json* operator->() const { return record.get(); }

    // The empty record marks every empty cell; no other record has its "texture" key.
    bool isEmpty() const { return record->contains("texture"); }
    bool has(const std::string& key) const { return record->contains(key); }
    // A text field, or "" when it is absent or no text.
    std::string text(const std::string& key) const;
    // A number field; absent, or no finite number, gives nothing.
    std::optional<double> number(const std::string& key) const;
    double numberOr(const std::string& key, double fallback) const { return number(key).value_or(fallback); }
    // A flag field: true only for a stored true.
    bool flag(const std::string& key) const;

    // What the views and the bag read often.
    std::string name() const { return text("name"); }
    std::string type() const { return text("type"); }
    bool isConsumable() const { return type() == "consumable"; }
    std::optional<double> level() const { return number("level"); }
    // Gold per unit; absent when the record holds no number there.
    std::optional<double> price() const { return number("price"); }
    int amount() const;
    void setAmount(int value) { (*record)["amount"] = value; }
    int uid() const;
    // The atlas picture: "items/<type>/<id>", or the empty cell's picture.
    std::string texture() const;

private:
    std::shared_ptr<nlohmann::json> record;
};
