/*
 * Keeps the records a hero wears and carries out each change of gear. Names and grid indexes are
 * turned into slot numbers first; equip then clears a conflicting hand, sends displaced records to
 * the bag and writes the new one through place, which also renews the id list and the slot view.
 * The hero's stats and pictures are rebuilt once at the end by refreshHero. Both hero and keeper
 * may be null, and the steps that need them are then skipped.
 */
#include "actors/Equipment.h"

#include <algorithm>
#include <cmath>

#include "actors/EquipmentOwner.h"
#include "actors/Hero.h"
#include "actors/HeroGear.h"
#include "base/Observer.h"
#include "base/Random.h"
#include "platform/runtime/Log.h"
#include "world/WorldContext.h"
#include "world/WorldHud.h"
#include "world/WorldRaid.h"

namespace {

// The type is compared as a whole, so "ring" is a part but "ring1", a slot name, is not.
bool isPart(const std::string& type) {
    return std::find(Equipment::PARTS.begin(), Equipment::PARTS.end(), type) != Equipment::PARTS.end();
}

}  // namespace

Equipment::Equipment(Hero* owner) : hero(owner) {
    for (ItemRecord& slot : slots) slot = ItemRecord::empty();
}

// Defined here because the header only forward-declares EquipmentOwner, and destroying the
// unique_ptr needs the complete type.
Equipment::~Equipment() = default;

// An owner attached earlier is destroyed here, and records already worn are not shown to the new
// one by this call.
void Equipment::attach(std::unique_ptr<EquipmentOwner> owner) {
    keeper = std::move(owner);
}

nlohmann::json Equipment::emptyRecord() {
    return nlohmann::json{{"texture", ItemRecord::EMPTY_TEXTURE}};
}

bool Equipment::isEmpty(const nlohmann::json& record) {
    // The texture key alone marks an empty record, even if an id stands beside it.
    return !record.is_object() || record.contains("texture") || !record.contains("id");
}

std::optional<Equipment::Slot> Equipment::slotNumber(const std::string& slot) {
    for (std::size_t i = 0; i < SLOTS.size(); ++i)
        if (slot == SLOTS[i]) return static_cast<Slot>(i);
    return std::nullopt;
}

std::optional<Equipment::Slot> Equipment::slotAt(Index index) {
    auto [column, row] = index;
    if (column < 0 || column > 4 || row < 0 || row > 1) return std::nullopt;
    // Cells are counted row by row: column 3, row 1 gives 1 * 5 + 3 = 8, which is RING2.
    return GRID[static_cast<std::size_t>(row * 5 + column)];
}

// The inverse of slotAt: RING4 is at position 9 of the grid and gives column 4, row 1.
Equipment::Index Equipment::indexOf(Slot slot) {
    auto at = static_cast<int>(std::find(GRID.begin(), GRID.end(), slot) - GRID.begin());
    return Index{at % 5, at / 5};
}

std::string Equipment::indexToSlot(Index index) {
    std::optional<Slot> slot = slotAt(index);
    return slot ? SLOTS[*slot] : "null";
}

std::optional<Equipment::Index> Equipment::slotToIndex(const std::string& slot) {
    std::optional<Slot> number = slotNumber(slot);
    if (!number) return std::nullopt;
    return indexOf(*number);
}

const nlohmann::json* Equipment::piece(Slot slot) const {
    const ItemRecord& record = slots[slot];
    return record.isEmpty() ? nullptr : &record.fields();
}

const nlohmann::json* Equipment::piece(const std::string& slot) const {
    std::optional<Slot> number = slotNumber(slot);
    return number ? piece(*number) : nullptr;
}

// Returns a copy, unlike piece, so the record stays usable after the slot is emptied or
// overwritten. The swap in equip depends on this.
std::optional<ItemRecord> Equipment::worn(Slot slot) const {
    if (slots[slot].isEmpty()) return std::nullopt;
    return slots[slot];
}

std::optional<ItemRecord> Equipment::worn(const std::string& slot) const {
    std::optional<Slot> number = slotNumber(slot);
    return number ? worn(*number) : std::nullopt;
}

Equipment::Index Equipment::getRingIndex() const {
    for (Slot ring : {RING1, RING2, RING3, RING4})
        if (!worn(ring)) return indexOf(ring);
    return indexOf(RING4);
}

bool Equipment::accepts(const ItemRecord& record, const std::string& slot) {
    if (record.isEmpty() || !slotNumber(slot)) return false;
    std::string type = record.type();
    if (!isPart(type)) return false;
    // Any ring slot takes a ring; the other types must equal the slot name exactly.
    return type == "ring" ? slot.rfind("ring", 0) == 0 : slot == type;
}

void Equipment::toBag(const ItemRecord& record) {
    if (keeper) keeper->toBag(record);
}

void Equipment::reorderBag() {
    if (keeper) keeper->reorderBag();
}

bool Equipment::equip(const ItemRecord& record, Index index) {
    std::optional<Slot> slot = slotAt(index);
    if (!slot || !accepts(record, SLOTS[*slot])) return false;
    std::string type = record.type();
    if (type == SLOT_WEAPON || type == SLOT_SHIELD) {
        Slot other = type == SLOT_WEAPON ? SHIELD : WEAPON;
        std::optional<ItemRecord> otherHand = worn(other);
        // One two-handed piece on either side is enough to clear the other hand, so a shield put
        // on beside a two-handed weapon sends that weapon to the bag.
        if (otherHand && (record.flag("twoHanded") || otherHand->flag("twoHanded"))) {
            // The refresh is held back because the one at the end of equip covers both hands.
            unequip(indexOf(other), false);
            toBag(*otherHand);
        }
    }
    // Read before place overwrites the slot; otherwise the displaced record would be lost.
    std::optional<ItemRecord> previous = worn(*slot);
    if (keeper) keeper->dropSlotView(*slot);
    if (previous) toBag(*previous);
    reorderBag();
    place(*slot, record);
    if (hero) hero->world().raid.gameEvent(Observer::EVENT_EQUIP_ITEM);
    // Only putting on one of the two pieces can complete the pair, so changing a ring while both
    // are worn does not repeat the message.
    bool blessing = record.text("id") == WENDIGO_WEAPON || record.text("id") == WENDIGO_SHIELD;
    std::optional<ItemRecord> weapon = worn(WEAPON), shield = worn(SHIELD);
    if (hero && blessing && weapon && shield && weapon->text("id") == WENDIGO_WEAPON &&
        shield->text("id") == WENDIGO_SHIELD)
        hero->express(WENDIGO_BLESSING);
    refreshHero();
    return true;
}

bool Equipment::unequip(Index index, bool updateHero) {
    std::optional<Slot> slot = slotAt(index);
    // An index outside the grid changes nothing and still reports true, so the result does not
    // tell whether something was taken off.
    if (!slot) return true;
    if (keeper) keeper->dropSlotView(*slot);
    place(*slot, ItemRecord::empty());
    if (updateHero) refreshHero();
    return true;
}

bool Equipment::autoEquip(const ItemRecord& record) {
    if (record.isEmpty()) return false;
    std::string type = record.type();
    bool worn = false;
    if (type == "ring") {
        // With four rings worn, the index is that of ring4, whose ring equip moves to the bag.
        worn = equip(record, getRingIndex());
    } else if (type != "gold" && isPart(type) && !this->worn(type)) {
        // Each part type other than "ring" is also a slot name, so slotToIndex has a value here.
        worn = equip(record, *slotToIndex(type));
    }
    // A record that cannot be worn is kept in the bag rather than lost.
    if (!worn && hero && keeper) {
        hero->world().log.line("ITEM NOT EQUIPPED, TO INVENTORY: " + record.text("id"));
        // The result stays false for a record that went to the bag.
        toBag(record);
    }
    return worn;
}

void Equipment::remove(bool force) {
    (void)force;  // taking everything off never hands anything back
    reorderBag();
    for (Slot slot : GRID) unequip(indexOf(slot), false);
    refreshHero();
}

std::string Equipment::randomUsedSlot(double unitRoll) const {
    std::vector<Slot> used;
    for (Slot slot : GRID)
        if (worn(slot)) used.push_back(slot);
    if (used.empty()) return "";
    // With three filled slots a roll of 0.5 gives 1, the second in grid order. A roll of 1.0 gives
    // 3, which the next line holds to the last position, 2.
    auto at = static_cast<std::size_t>(std::floor(std::clamp(unitRoll, 0.0, 1.0) * used.size()));
    return SLOTS[used[std::min(at, used.size() - 1)]];
}

std::string Equipment::getRandomUsedSlot() const {
    if (!hero) return "";
    return randomUsedSlot(hero->world().random.random());
}

void Equipment::update() {
    if (keeper) keeper->updateSlotViews();
}

bool Equipment::holds(Index index, const ItemRecord& record) const {
    std::optional<Slot> slot = slotAt(index);
    return slot && slots[*slot] == record;
}

// Both equip and unequip write through here, which keeps wornIds and the slot view in step with
// the slots.
void Equipment::place(Slot slot, const ItemRecord& record) {
    slots[slot] = record;
    refreshIds();
    if (keeper) keeper->showSlot(slot, record);
}

void Equipment::refreshHero() {
    if (!hero) return;
    // The stats are rebuilt before the pictures, and the owner hears of the change last.
    hero->updateStats();
    hero->gear().updateOverlay();
    if (hero->portrait) hero->portrait->setHeroPicture();
    if (keeper) keeper->gearChanged();
}

void Equipment::refreshIds() {
    wornIds.clear();
    for (const ItemRecord& record : slots)
        if (!record.isEmpty()) wornIds.push_back(record->value("id", ""));
}
