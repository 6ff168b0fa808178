#pragma once

#include <array>
#include <cstddef>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "base/ItemRecord.h"

class Hero;
class EquipmentOwner;

// The ten gear slots of one hero and the records worn there (the empty record when none):
// the two-handed rule, which slot takes which record, putting on and taking off. Slots are
// numbered in SLOTS order; a name ("weapon", "ring3") or a [column, row] index on the
// portrait's 5 x 2 grid is turned into a number where it comes in. What the player's side
// keeps of the gear (the bag, the slot views) is reached through the EquipmentOwner the
// player attaches to its own heroes; other heroes have none, and their displaced records go
// nowhere. Owned by its Hero for its lifetime.
class Equipment {
public:
    using Index = std::pair<int, int>;

    static constexpr const char* SLOT_WEAPON = "weapon";
    static constexpr const char* SLOT_SHIELD = "shield";
    static constexpr const char* SLOT_HEAD = "head";
    static constexpr const char* SLOT_CHEST = "chest";
    static constexpr const char* SLOT_BOOTS = "boots";
    static constexpr const char* SLOT_CLOAK = "cloak";
    static constexpr const char* SLOT_RING1 = "ring1";
    static constexpr const char* SLOT_RING2 = "ring2";
    static constexpr const char* SLOT_RING3 = "ring3";
    static constexpr const char* SLOT_RING4 = "ring4";
    // The slot numbers: the order in which the stats read the slots and the hero record lists them.
    enum Slot : std::size_t { WEAPON, SHIELD, HEAD, CHEST, BOOTS, CLOAK, RING1, RING2, RING3, RING4, COUNT };
    static constexpr std::array<const char*, COUNT> SLOTS{SLOT_WEAPON, SLOT_SHIELD, SLOT_HEAD,  SLOT_CHEST,
                                                          SLOT_BOOTS,  SLOT_CLOAK,  SLOT_RING1, SLOT_RING2,
                                                          SLOT_RING3,  SLOT_RING4};
    // The worn pictures are laid in this order, cloak first (under the body); rings never.
    static constexpr std::array<Slot, 6> OVERLAY_SLOTS{CLOAK, BOOTS, CHEST, HEAD, SHIELD, WEAPON};
    // The slot at each cell of the panel's grid, row by row.
    static constexpr std::array<Slot, COUNT> GRID{WEAPON, CHEST, HEAD,  RING1, RING3,
                                                  SHIELD, BOOTS, CLOAK, RING2, RING4};
    // The item types that are worn; "ring" fits the four ring slots.
    static constexpr std::array<const char*, 7> PARTS{"weapon", "shield", "head", "chest",
                                                      "boots",  "cloak",  "ring"};
    static constexpr const char* WENDIGO_WEAPON = "weapon_thirst";
    static constexpr const char* WENDIGO_SHIELD = "shield_hunger";
    static constexpr const char* WENDIGO_BLESSING = "WENDIGO'S BLESSING!";

    Hero* hero;
    // The record worn in each slot, by slot number; every slot always has one.
    std::array<ItemRecord, COUNT> slots;
    // The ids of the items worn, one entry per filled slot.
    std::vector<std::string> wornIds;

    explicit Equipment(Hero* hero);
    ~Equipment();

    // The player's side of this hero's gear; the equipment keeps it for its life.
    void attach(std::unique_ptr<EquipmentOwner> owner);
    EquipmentOwner* owner() const { return keeper.get(); }

    // The record of an empty slot: {"texture": "emptyItem"}.
    static nlohmann::json emptyRecord();
    // Whether saved fields stand for no item: no object, the empty record, or no id.
    static bool isEmpty(const nlohmann::json& record);
    // The slot's number; none for a name outside the table.
    static std::optional<Slot> slotNumber(const std::string& slot);
    // The slot at the grid index; none outside the grid.
    static std::optional<Slot> slotAt(Index index);
    static Index indexOf(Slot slot);
    // "null" outside the table.
    static std::string indexToSlot(Index index);
    // None for a name outside the table.
    static std::optional<Index> slotToIndex(const std::string& slot);

    // The fields of the record worn in the slot, or null when the slot is empty or unknown.
    const nlohmann::json* piece(Slot slot) const;
    const nlohmann::json* piece(const std::string& slot) const;
    std::optional<ItemRecord> worn(Slot slot) const;
    std::optional<ItemRecord> worn(const std::string& slot) const;
    // The first empty ring slot in ring order; ring4 when all four are full.
    Index getRingIndex() const;
    // The slot takes the record: its type is a worn part and names the slot.
    static bool accepts(const ItemRecord& record, const std::string& slot);
    // Puts the record on in the slot; false when the slot refuses it.
    bool equip(const ItemRecord& record, Index index);
    // Empties the slot; the record goes to no one (the caller places it).
    bool unequip(Index index, bool updateHero = true);
    // A loaded record into the slot its type names while that is free, a ring into
    // getRingIndex. A record the hero cannot wear goes to the bag (logged).
    bool autoEquip(const ItemRecord& record);
    bool autoEquip(const nlohmann::json& record) { return autoEquip(ItemRecord(record)); }
    // Empties all ten slots, handing nothing anywhere; one refresh at the end.
    void remove(bool force);
    // A uniformly drawn filled slot's name, or "" when the hero wears nothing.
    std::string getRandomUsedSlot() const;
    std::string randomUsedSlot(double unitRoll) const;
    // Once a frame: the owner's slot views.
    void update();

    // Whether the slot at the index still holds this very record.
    bool holds(Index index, const ItemRecord& record) const;

private:
    std::unique_ptr<EquipmentOwner> keeper;

    void toBag(const ItemRecord& record);
    void reorderBag();
    void place(Slot slot, const ItemRecord& record);
    void refreshHero();
    void refreshIds();
};
