#pragma once

#include <array>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "base/ItemRecord.h"

class Hero;
class ItemUI;
class Container;
class Director;

// The ten gear slots of one hero. Each slot holds the record worn there (the empty record
// when none) and, for the player's own heroes, one item view on the portrait's equipment
// panel. Equipping applies the two-handed rule, sends displaced records to the bag and
// rebuilds the hero's stats and pictures. Slots are named ("weapon", "ring3") or addressed by
// their [column, row] index on the panel's 5 x 2 grid. Owned by its Hero for its lifetime.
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
    // The order in which the stats read the slots and the hero record lists them.
    static constexpr std::array<const char*, 10> SLOTS{SLOT_WEAPON, SLOT_SHIELD, SLOT_HEAD,  SLOT_CHEST,
                                                       SLOT_BOOTS,  SLOT_CLOAK,  SLOT_RING1, SLOT_RING2,
                                                       SLOT_RING3,  SLOT_RING4};
    static constexpr std::array<const char*, 4> RING_SLOTS{SLOT_RING1, SLOT_RING2, SLOT_RING3, SLOT_RING4};
    // The worn pictures are laid in this order, cloak first (under the body); rings never.
    static constexpr std::array<const char*, 6> OVERLAY_ORDER{SLOT_CLOAK, SLOT_BOOTS,  SLOT_CHEST,
                                                              SLOT_HEAD,  SLOT_SHIELD, SLOT_WEAPON};
    // The item types that are worn; "ring" fits the four ring slots.
    static constexpr std::array<const char*, 7> PARTS{"weapon", "shield", "head", "chest",
                                                      "boots",  "cloak",  "ring"};
    static constexpr const char* WENDIGO_WEAPON = "weapon_thirst";
    static constexpr const char* WENDIGO_SHIELD = "shield_hunger";
    static constexpr const char* WENDIGO_BLESSING = "WENDIGO'S BLESSING!";
    // The slot views' grid on the portrait's equipment panel.
    static constexpr int PANEL_LEFT = 8;
    static constexpr int PANEL_TOP = 4;
    static constexpr int PANEL_PITCH = 46;

    Hero* hero;
    // Slot name to the record worn there; every slot always has one.
    std::map<std::string, ItemRecord> slots;
    // Slot name to the slot's view, for heroes shown on the HUD.
    std::map<std::string, std::shared_ptr<ItemUI>> map;
    // Slot name to its view's position on the panel.
    std::map<std::string, std::pair<int, int>> coordsMap;
    // The equipment panel of the hero's portrait, which holds the ten views.
    std::shared_ptr<Container> panel;
    // The ids of the items worn, one entry per filled slot.
    std::vector<std::string> wornIds;

    explicit Equipment(Hero* hero);
    ~Equipment();

    // The record of an empty slot: {"texture": "emptyItem"}.
    static nlohmann::json emptyRecord();
    // Whether saved fields stand for no item: no object, the empty record, or no id.
    static bool isEmpty(const nlohmann::json& record);
    // "null" outside the table.
    static std::string indexToSlot(Index index);
    // None for a name outside the table.
    static std::optional<Index> slotToIndex(const std::string& slot);

    // The slot's view, or none when the slot is empty.
    std::shared_ptr<ItemUI> getItem(const std::string& slot) const;
    // The fields of the record worn in the slot, or null when the slot is empty or unknown.
    const nlohmann::json* piece(const std::string& slot) const;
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
    // Once a frame: every slot view's update.
    void update();

    // Whether the slot at the index still holds this very record.
    bool holds(Index index, const ItemRecord& record) const;
    // The slot view showing the record with this UID, or none.
    std::shared_ptr<ItemUI> viewWithUID(int uid) const;
    // Builds the ten views once the hero is shown on the HUD.
    void fillEmpty();

private:
    Director* director() const;
    void toBag(const ItemRecord& record);
    void place(const std::string& slot, const ItemRecord& record);
    void detachView(const std::string& slot);
    void refreshHero();
    void refreshIds();
};
