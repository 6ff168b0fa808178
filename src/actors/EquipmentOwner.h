#pragma once

#include "actors/Equipment.h"

class ItemRecord;

// What a hero's equipment needs of the player who owns the hero: the bag that takes the
// records the gear gives up, and the ten slot views on the hero's portrait. The player's side
// implements it for each of its own heroes and attaches it to the hero's Equipment, which
// then owns it; tests use a stand-in.
class EquipmentOwner {
public:
    virtual ~EquipmentOwner() = default;

    // The record goes to the bag (stacking by amount).
    virtual void toBag(const ItemRecord& record) = 0;
    // The bag sorts itself again (while it is open).
    virtual void reorderBag() = 0;
    // The slot's view goes; the slot stays without one until showSlot.
    virtual void dropSlotView(Equipment::Slot slot) = 0;
    // The slot's view shows the record now worn there (the empty record too).
    virtual void showSlot(Equipment::Slot slot, const ItemRecord& record) = 0;
    // Once a frame: builds the views of a hero that has none yet, then updates each.
    virtual void updateSlotViews() = 0;
    // The worn gear changed: the party editor's picture of the hero is drawn again.
    virtual void gearChanged() = 0;
};
