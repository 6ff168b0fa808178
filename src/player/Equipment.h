#pragma once

#include <array>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "player/ItemRecord.h"

class Hero;
class ItemUI;

// The ten gear slots of one hero: the record worn in each (the empty record when none).
// Owned by its Hero; every equip and unequip rebuilds the hero's stats and gear pictures.
class Equipment {
public:
    static constexpr std::array<const char*, 10> SLOTS{"weapon", "shield", "head",  "chest", "boots",
                                                       "cloak",  "ring1",  "ring2", "ring3", "ring4"};
    static constexpr std::array<const char*, 4> RING_SLOTS{"ring1", "ring2", "ring3", "ring4"};
    // The worn pictures are laid in this order, cloak first (under the body).
    static constexpr std::array<const char*, 6> OVERLAY_ORDER{"cloak", "boots",  "chest",
                                                              "head",  "shield", "weapon"};

    Hero* hero;
    int updates = 0;
    // Slot name to the record worn there.
    std::map<std::string, nlohmann::json> map;
    // The ids of the items worn, one entry per filled slot.
    std::vector<std::string> wornIds;

    explicit Equipment(Hero* hero);

    // The record of an empty slot: {"texture": "emptyItem"}.
    static nlohmann::json emptyRecord();
    static bool isEmpty(const nlohmann::json& record);
    // The record in the slot, or null when the slot is empty or unknown.
    const nlohmann::json* getItem(const std::string& slot) const;
    // Puts a loaded record on: a ring into the first free ring slot (or over ring4), any
    // other piece into its own slot while that is free. Empty and gold records are skipped.
    // True when it was put on (the hero is then rebuilt).
    bool autoEquip(const nlohmann::json& record);
    // Puts the record into the slot, replacing what was there; the hero is rebuilt.
    void equip(const std::string& slot, const nlohmann::json& record);
    // Empties every slot without giving anything back (the forced emptying).
    void remove(bool force);
    // A uniformly drawn filled slot, or empty when every slot is empty.
    std::string randomUsedSlot(double unitRoll) const;
    void update() { ++updates; }

    // What the item views ask of the slots. The slot at a view's [column, row] index.
    static std::string slotAt(std::pair<int, int> index);
    // The part a slot takes ("ring" for the four ring slots).
    static std::string partOf(const std::string& slot);
    // Whether the slot takes the record: its family, or else its type, names the slot's part,
    // and a family never names a part other than the record's type.
    bool accepts(const ItemRecord& record, const std::string& slot) const;
    // Wears the record in the slot; the slot's previous record goes to the bag.
    void wear(const ItemRecord& record, const std::string& slot);
    // Empties the slot; the record goes nowhere.
    void unequip(const std::string& slot);
    std::optional<ItemRecord> worn(const std::string& slot) const;
    // The first free ring slot, else "ring4".
    std::string getRingIndex() const;
    bool holds(std::pair<int, int> index, const ItemRecord& record) const;
    // The slot view showing the record with this UID, or none (the slots have no views yet).
    std::shared_ptr<ItemUI> viewWithUID(int uid) const;

private:
    void changed();
};
