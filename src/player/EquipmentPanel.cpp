/*
 * Draws one hero's gear for the player and passes the records it gives up to the bag. Records stay
 * in the hero's Equipment; this side holds just the views, one array place per slot number.
 * showSlot replaces a single view, while updateSlotViews builds the missing ones when there are
 * none yet and then updates them.
 */
#include "player/EquipmentPanel.h"

#include <algorithm>

#include "actors/Hero.h"
#include "platform/engine/Container.h"
#include "player/Inventory.h"
#include "player/ItemUI.h"
#include "player/Party.h"
#include "player/Player.h"
#include "world/WorldHud.h"

EquipmentPanel::EquipmentPanel(Player& owner, Hero& wearer)
    : player(owner), hero(wearer), panel(std::make_shared<Container>()) {
    if (hero.portrait)
        if (auto holder = hero.portrait->gearContainer()) holder->addChild(panel);
}

EquipmentPanel::~EquipmentPanel() {
    for (auto& view : views)
        if (view) view->remove();
    panel->removeFromParent();
}

EquipmentPanel* EquipmentPanel::of(const Hero& hero) {
    // The cast gives null both when the gear has no owner and when its owner is of another kind,
    // so callers must test the result.
    return hero.equipment ? dynamic_cast<EquipmentPanel*>(hero.equipment->owner()) : nullptr;
}

void EquipmentPanel::toBag(const ItemRecord& record) {
    player.inventory().add(record, false, record.amount());
}

void EquipmentPanel::reorderBag() {
    player.inventory().reorder();
}

void EquipmentPanel::dropSlotView(Equipment::Slot slot) {
    if (views[slot]) views[slot]->remove();
    views[slot].reset();
}

void EquipmentPanel::showSlot(Equipment::Slot slot, const ItemRecord& record) {
    // Returning before the drop leaves the slot's present view in place when no new one can be
    // built.
    if (!player.director) return;
    dropSlotView(slot);
    Equipment::Index at = Equipment::indexOf(slot);
    int x = PANEL_LEFT + at.first * PANEL_PITCH, y = PANEL_TOP + at.second * PANEL_PITCH;
    views[slot] =
        std::make_shared<ItemUI>(player.director, panel, record, x, y, at, ItemUI::EQUIPMENT, &hero);
}

void EquipmentPanel::updateSlotViews() {
    // Tried again on each update until a director exists, since fillEmpty does nothing without
    // one.
    if (viewCount() == 0) fillEmpty();
    // Each view's update moves that view alone, so the slot order serves.
    for (const auto& view : views)
        if (view) view->update();
}

void EquipmentPanel::gearChanged() {
    if (Party* party = player.partyOrNull()) party->refreshPicture(hero.id);
}

std::shared_ptr<ItemUI> EquipmentPanel::view(const std::string& slot) const {
    std::optional<Equipment::Slot> number = Equipment::slotNumber(slot);
    return number ? views[*number] : nullptr;
}

std::size_t EquipmentPanel::viewCount() const {
    return static_cast<std::size_t>(
        std::count_if(views.begin(), views.end(), [](const auto& view) { return view != nullptr; }));
}

std::shared_ptr<ItemUI> EquipmentPanel::viewWithUID(int uid) const {
    // A negative UID matches no view.
    if (uid < 0) return nullptr;
    for (const auto& view : views)
        if (view && !view->isEmpty() && view->data.uid() == uid) return view;
    return nullptr;
}

void EquipmentPanel::fillEmpty() {
    if (!player.director) return;
    // Slots that showSlot has already filled are skipped, so their views are kept.
    for (std::size_t slot = 0; slot < Equipment::COUNT; ++slot)
        if (!views[slot]) {
            auto number = static_cast<Equipment::Slot>(slot);
            showSlot(number, hero.equipment->slots[number]);
        }
}
