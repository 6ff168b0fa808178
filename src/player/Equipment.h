#pragma once

#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "player/ItemRecord.h"

class Hero;
class ItemUI;

// The ten gear slots of one hero, addressed by slot name or by a [column, row] index. Owned
// by its Hero.
class Equipment {
public:
    static constexpr const char* SLOTS[10] = {"weapon", "chest", "head",  "shield", "boots",
                                              "cloak",  "ring1", "ring2", "ring3",  "ring4"};

    Hero* hero;
    int updates = 0;
    // The ids of the items worn in the slots.
    std::vector<std::string> wornIds;
    // The records worn, by slot name; an absent slot is empty.
    std::map<std::string, ItemRecord> slots;

    explicit Equipment(Hero* hero) : hero(hero) {}
    void update() { ++updates; }

    static std::string slotAt(std::pair<int, int> index);
    // The part a slot takes ("ring" for the four ring slots).
    static std::string partOf(const std::string& slot);
    // Whether the slot takes the record: its family, or else its type, names the slot's part.
    bool accepts(const ItemRecord& record, const std::string& slot) const;
    // Wears the record in the slot; the slot's previous record goes to the bag.
    void equip(const ItemRecord& record, const std::string& slot);
    // Empties the slot; the record goes nowhere.
    void unequip(const std::string& slot);
    std::optional<ItemRecord> worn(const std::string& slot) const;
    // The first free ring slot, else "ring4".
    std::string getRingIndex() const;
    bool holds(std::pair<int, int> index, const ItemRecord& record) const;
    // The slot view showing the record with this UID, or none.
    std::shared_ptr<ItemUI> viewWithUID(int uid) const;

private:
    void refreshIds();
};
