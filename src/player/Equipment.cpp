#include "player/Equipment.h"

#include "actors/Hero.h"
#include "player/Inventory.h"
#include "player/ItemUI.h"
#include "player/Player.h"

std::string Equipment::slotAt(std::pair<int, int> index) {
    int at = index.second * 5 + index.first;
    return at >= 0 && at < 10 ? SLOTS[at] : "";
}

std::string Equipment::partOf(const std::string& slot) {
    return slot.rfind("ring", 0) == 0 ? "ring" : slot;
}

bool Equipment::accepts(const ItemRecord& record, const std::string& slot) const {
    std::string part = record.has("family") ? record.text("family") : record.type();
    return !record.isEmpty() && part == partOf(slot) && (record.type() == part || !record.has("family"));
}

void Equipment::equip(const ItemRecord& record, const std::string& slot) {
    std::optional<ItemRecord> previous = worn(slot);
    slots[slot] = record;
    refreshIds();
    if (previous && hero && hero->player) hero->player->inventory->add(*previous, false);
}

void Equipment::unequip(const std::string& slot) {
    slots.erase(slot);
    refreshIds();
}

std::optional<ItemRecord> Equipment::worn(const std::string& slot) const {
    auto it = slots.find(slot);
    if (it == slots.end() || it->second.isEmpty()) return std::nullopt;
    return it->second;
}

std::string Equipment::getRingIndex() const {
    for (const char* slot : {"ring1", "ring2", "ring3", "ring4"})
        if (!worn(slot)) return slot;
    return "ring4";
}

bool Equipment::holds(std::pair<int, int> index, const ItemRecord& record) const {
    auto it = slots.find(slotAt(index));
    return it != slots.end() && it->second == record;
}

std::shared_ptr<ItemUI> Equipment::viewWithUID(int uid) const {
    (void)uid;
    return nullptr;
}

void Equipment::refreshIds() {
    wornIds.clear();
    for (const auto& [slot, record] : slots) wornIds.push_back(record.text("id"));
}
