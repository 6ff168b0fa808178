/*
 * Keeps the record worn in each of a hero's slots and, once the hero's player has a director, a
 * view for each slot. Both change through place, which stores the record, rebuilds the id list and
 * then swaps the view. An accepted equip moves displaced records to the bag, places the new one
 * and refreshes the hero last; unequip only clears the slot and leaves the old record to its
 * caller. Records exist from construction, while update builds the views on a later frame.
 */
#include "player/Equipment.h"

#include <algorithm>
#include <cmath>

#include "actors/Hero.h"
#include "app/Director.h"
#include "base/Observer.h"
#include "base/Random.h"
#include "platform/engine/Container.h"
#include "platform/runtime/Log.h"
#include "player/Inventory.h"
#include "player/ItemUI.h"
#include "player/Party.h"
#include "player/Player.h"
#include "world/WorldContext.h"
#include "world/WorldHud.h"
#include "world/WorldRaid.h"

namespace {

// Read row by row, five slots to a row: [column, row] sits at row * 5 + column, so [2, 1] is entry
// 7, the cloak. The order places the views on the panel and also decides which slot a given roll
// picks in randomUsedSlot.
constexpr std::array<const char*, 10> GRID{
    Equipment::SLOT_WEAPON, Equipment::SLOT_CHEST,  Equipment::SLOT_HEAD,  Equipment::SLOT_RING1,
    Equipment::SLOT_RING3,  Equipment::SLOT_SHIELD, Equipment::SLOT_BOOTS, Equipment::SLOT_CLOAK,
    Equipment::SLOT_RING2,  Equipment::SLOT_RING4};

bool isPart(const std::string& type) {
    return std::find(Equipment::PARTS.begin(), Equipment::PARTS.end(), type) != Equipment::PARTS.end();
}

}  // namespace

Equipment::Equipment(Hero* owner) : hero(owner) {
    panel = std::make_shared<Container>();
    // Filling both maps for every slot up front lets place and fillEmpty use at() without a check.
    // With the cloak at [2, 1] the position is 8 + 2 * 46 = 100 across and 4 + 46 = 50 down.
    for (const char* slot : SLOTS) {
        slots.emplace(slot, ItemRecord::empty());
        Index at = *slotToIndex(slot);
        coordsMap[slot] = {PANEL_LEFT + at.first * PANEL_PITCH, PANEL_TOP + at.second * PANEL_PITCH};
    }
    if (hero && hero->portrait)
        if (auto holder = hero->portrait->gearContainer()) holder->addChild(panel);
}

Equipment::~Equipment() {
    for (auto& [slot, view] : map)
        if (view) view->remove();
    // The panel was hung in the portrait's container, so it has to be taken out there as well as
    // released here.
    panel->removeFromParent();
}

nlohmann::json Equipment::emptyRecord() {
    return nlohmann::json{{"texture", ItemRecord::EMPTY_TEXTURE}};
}

bool Equipment::isEmpty(const nlohmann::json& record) {
    // A "texture" field alone marks the record as empty, even if an id stands beside it.
    return !record.is_object() || record.contains("texture") || !record.contains("id");
}

std::string Equipment::indexToSlot(Index index) {
    auto [column, row] = index;
    if (column < 0 || column > 4 || row < 0 || row > 1) return "null";
    return GRID[static_cast<std::size_t>(row * 5 + column)];
}

std::optional<Equipment::Index> Equipment::slotToIndex(const std::string& slot) {
    for (std::size_t i = 0; i < GRID.size(); ++i)
        if (slot == GRID[i]) return Index{static_cast<int>(i % 5), static_cast<int>(i / 5)};
    return std::nullopt;
}

Director* Equipment::director() const {
    return hero && hero->player ? hero->player->director : nullptr;
}

std::shared_ptr<ItemUI> Equipment::getItem(const std::string& slot) const {
    // An empty slot has a view too, showing the empty record, so the record is tested before the
    // view is looked up.
    if (!worn(slot)) return nullptr;
    auto it = map.find(slot);
    return it == map.end() ? nullptr : it->second;
}

const nlohmann::json* Equipment::piece(const std::string& slot) const {
    auto it = slots.find(slot);
    // The pointer leads to the fields of the stored record, not to a copy: use it before the slot
    // is filled again.
    return it == slots.end() || it->second.isEmpty() ? nullptr : &it->second.fields();
}

std::optional<ItemRecord> Equipment::worn(const std::string& slot) const {
    auto it = slots.find(slot);
    if (it == slots.end() || it->second.isEmpty()) return std::nullopt;
    return it->second;
}

Equipment::Index Equipment::getRingIndex() const {
    for (const char* slot : RING_SLOTS)
        if (!worn(slot)) return *slotToIndex(slot);
    return *slotToIndex(SLOT_RING4);
}

bool Equipment::accepts(const ItemRecord& record, const std::string& slot) {
    if (record.isEmpty() || !slotToIndex(slot)) return false;
    std::string type = record.type();
    if (!isPart(type)) return false;
    // A ring fits any slot whose name begins with "ring"; for the other types the type is itself
    // the slot's name.
    return type == "ring" ? slot.rfind("ring", 0) == 0 : slot == type;
}

void Equipment::toBag(const ItemRecord& record) {
    if (hero && hero->player) hero->player->inventory->add(record, false, record.amount());
}

bool Equipment::equip(const ItemRecord& record, Index index) {
    std::string slot = indexToSlot(index);
    // The test comes before any change, so a refused record leaves slots, bag and hero as they
    // were; "null", from an index off the grid, is refused here too.
    if (!accepts(record, slot)) return false;
    std::string type = record.type();
    if (type == SLOT_WEAPON || type == SLOT_SHIELD) {
        const char* other = type == SLOT_WEAPON ? SLOT_SHIELD : SLOT_WEAPON;
        std::optional<ItemRecord> otherHand = worn(other);
        // The rule works both ways: a two-handed weapon drives out the shield, and a shield drives
        // out a two-handed weapon. otherHand is a copy, so it outlives the clearing of its slot,
        // and the hero's refresh waits for the end of equip.
        if (otherHand && (record.flag("twoHanded") || otherHand->flag("twoHanded"))) {
            unequip(*slotToIndex(other), false);
            toBag(*otherHand);
        }
    }
    // Copied before place overwrites the slot, otherwise the displaced record would be lost.
    std::optional<ItemRecord> previous = worn(slot);
    detachView(slot);
    if (previous) toBag(*previous);
    if (hero && hero->player) hero->player->inventory->reorder();
    place(slot, record);
    if (hero) hero->world().raid.gameEvent(Observer::EVENT_EQUIP_ITEM);
    // The shout needs the new record to be one half of the pair and both halves to be worn now, so
    // putting on a ring while wearing the pair stays silent.
    bool blessing = record.text("id") == WENDIGO_WEAPON || record.text("id") == WENDIGO_SHIELD;
    std::optional<ItemRecord> weapon = worn(SLOT_WEAPON), shield = worn(SLOT_SHIELD);
    if (hero && blessing && weapon && shield && weapon->text("id") == WENDIGO_WEAPON &&
        shield->text("id") == WENDIGO_SHIELD)
        hero->express(WENDIGO_BLESSING);
    refreshHero();
    return true;
}

bool Equipment::unequip(Index index, bool updateHero) {
    std::string slot = indexToSlot(index);
    // An index off the grid becomes "null", which is no key in slots; it counts as success with
    // nothing to do.
    if (!slots.count(slot)) return true;
    detachView(slot);
    place(slot, ItemRecord::empty());
    if (updateHero) refreshHero();
    return true;
}

bool Equipment::autoEquip(const ItemRecord& record) {
    if (record.isEmpty()) return false;
    std::string type = record.type();
    bool worn = false;
    if (type == "ring") {
        // With all four ring slots full the index is ring4's, so equip sends the ring worn there
        // to the bag.
        worn = equip(record, getRingIndex());
    } else if (type != "gold" && isPart(type) && !this->worn(type)) {
        worn = equip(record, *slotToIndex(type));
    }
    // A record that cannot be worn is kept in the bag rather than lost.
    if (!worn && hero && hero->player) {
        hero->world().log.line("ITEM NOT EQUIPPED, TO INVENTORY: " + record.text("id"));
        toBag(record);
    }
    return worn;
}

void Equipment::remove(bool force) {
    (void)force;  // taking everything off never hands anything back
    if (hero && hero->player) hero->player->inventory->reorder();
    // No refresh per slot: stats and pictures are rebuilt once, after the last slot is empty.
    for (const char* slot : GRID) unequip(*slotToIndex(slot), false);
    refreshHero();
}

std::string Equipment::randomUsedSlot(double unitRoll) const {
    std::vector<std::string> used;
    for (const char* slot : GRID)
        if (worn(slot)) used.push_back(slot);
    if (used.empty()) return "";
    // With three slots filled a roll of 0.5 gives floor(1.5) = 1, the second of them. A roll of
    // exactly 1 gives 3, one past the end, which the min below brings back to 2.
    auto at = static_cast<std::size_t>(std::floor(std::clamp(unitRoll, 0.0, 1.0) * used.size()));
    return used[std::min(at, used.size() - 1)];
}

std::string Equipment::getRandomUsedSlot() const {
    if (!hero) return "";
    return randomUsedSlot(hero->world().random.random());
}

void Equipment::update() {
    // Without a director fillEmpty builds nothing and the map stays empty, so the attempt repeats
    // each frame until there is one.
    if (map.empty()) fillEmpty();
    // Each view's update moves that view alone, so the map's own order serves.
    for (const auto& [slot, view] : map)
        if (view) view->update();
}

bool Equipment::holds(Index index, const ItemRecord& record) const {
    auto it = slots.find(indexToSlot(index));
    return it != slots.end() && it->second == record;
}

std::shared_ptr<ItemUI> Equipment::viewWithUID(int uid) const {
    if (uid < 0) return nullptr;
    for (const auto& [slot, view] : map)
        if (view && !view->isEmpty() && view->data.uid() == uid) return view;
    return nullptr;
}

void Equipment::fillEmpty() {
    if (!director()) return;
    for (const char* slot : SLOTS)
        if (!map.count(slot)) place(slot, slots.at(slot));
}

void Equipment::detachView(const std::string& slot) {
    auto it = map.find(slot);
    if (it == map.end()) return;
    if (it->second) it->second->remove();
    map.erase(it);
}

void Equipment::place(const std::string& slot, const ItemRecord& record) {
    slots.insert_or_assign(slot, record);
    // Done before the director check, so wornIds is also right for a hero without views.
    refreshIds();
    Director* shown = director();
    if (!shown) return;
    detachView(slot);
    auto [x, y] = coordsMap.at(slot);
    map[slot] =
        std::make_shared<ItemUI>(shown, panel, record, x, y, *slotToIndex(slot), ItemUI::EQUIPMENT, hero);
}

void Equipment::refreshHero() {
    if (!hero) return;
    hero->updateStats();
    hero->updateOverlay();
    if (hero->portrait) hero->portrait->setHeroPicture();
    if (hero->player && hero->player->party) hero->player->party->refreshPicture(hero->id);
}

void Equipment::refreshIds() {
    wornIds.clear();
    // Follows the order of SLOTS and keeps duplicates: two rings with the same id give two
    // entries.
    for (const char* slot : SLOTS)
        if (const nlohmann::json* worn = piece(slot)) wornIds.push_back(worn->value("id", ""));
}
