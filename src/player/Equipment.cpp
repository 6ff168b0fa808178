#include "player/Equipment.h"

#include <cmath>

#include "actors/Hero.h"
#include "player/Inventory.h"
#include "player/ItemUI.h"
#include "player/Player.h"

Equipment::Equipment(Hero* owner) : hero(owner) {
    for (const char* slot : SLOTS) map[slot] = emptyRecord();
}

nlohmann::json Equipment::emptyRecord() {
    return nlohmann::json{{"texture", "emptyItem"}};
}

bool Equipment::isEmpty(const nlohmann::json& record) {
    return !record.is_object() || record.contains("texture") || !record.contains("id");
}

const nlohmann::json* Equipment::getItem(const std::string& slot) const {
    auto it = map.find(slot);
    return it == map.end() || isEmpty(it->second) ? nullptr : &it->second;
}

bool Equipment::autoEquip(const nlohmann::json& record) {
    if (isEmpty(record) || record.value("type", "") == "gold") return false;
    std::string type = record.value("type", "");
    std::string slot;
    if (type == "ring") {
        slot = RING_SLOTS.back();
        for (const char* ring : RING_SLOTS)
            if (!getItem(ring)) {
                slot = ring;
                break;
            }
    } else if (map.count(type) && !getItem(type)) {
        slot = type;
    }
    if (slot.empty()) return false;
    equip(slot, record);
    return true;
}

void Equipment::equip(const std::string& slot, const nlohmann::json& record) {
    if (!map.count(slot)) return;
    map[slot] = record;
    changed();
}

void Equipment::remove(bool force) {
    (void)force;  // nothing goes back to the bag from here: the bag belongs to the player
    for (const char* slot : SLOTS) map[slot] = emptyRecord();
    changed();
}

std::string Equipment::randomUsedSlot(double unitRoll) const {
    std::vector<std::string> used;
    for (const char* slot : SLOTS)
        if (getItem(slot)) used.push_back(slot);
    if (used.empty()) return "";
    auto index = static_cast<std::size_t>(std::floor(unitRoll * used.size()));
    return used[std::min(index, used.size() - 1)];
}

void Equipment::changed() {
    wornIds.clear();
    for (const char* slot : SLOTS)
        if (const nlohmann::json* record = getItem(slot)) wornIds.push_back(record->value("id", ""));
    if (hero) {
        hero->updateStats();
        hero->updateOverlay();
    }
}

std::string Equipment::slotAt(std::pair<int, int> index) {
    int at = index.second * 5 + index.first;
    return at >= 0 && at < static_cast<int>(SLOTS.size()) ? SLOTS[static_cast<std::size_t>(at)] : "";
}

std::string Equipment::partOf(const std::string& slot) {
    return slot.rfind("ring", 0) == 0 ? "ring" : slot;
}

bool Equipment::accepts(const ItemRecord& record, const std::string& slot) const {
    std::string part = record.has("family") ? record.text("family") : record.type();
    return !record.isEmpty() && map.count(slot) && part == partOf(slot) && record.type() == part;
}

void Equipment::wear(const ItemRecord& record, const std::string& slot) {
    std::optional<ItemRecord> previous = worn(slot);
    equip(slot, record.fields());
    if (previous && hero && hero->player) hero->player->inventory->add(*previous, false);
}

void Equipment::unequip(const std::string& slot) {
    if (!map.count(slot)) return;
    map[slot] = emptyRecord();
    changed();
}

std::optional<ItemRecord> Equipment::worn(const std::string& slot) const {
    const nlohmann::json* record = getItem(slot);
    if (!record) return std::nullopt;
    return ItemRecord(*record);
}

std::string Equipment::getRingIndex() const {
    for (const char* slot : RING_SLOTS)
        if (!getItem(slot)) return slot;
    return RING_SLOTS.back();
}

bool Equipment::holds(std::pair<int, int> index, const ItemRecord& record) const {
    const nlohmann::json* worn = getItem(slotAt(index));
    return worn && *worn == record.fields();
}

std::shared_ptr<ItemUI> Equipment::viewWithUID(int uid) const {
    (void)uid;
    return nullptr;
}
