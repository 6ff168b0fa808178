/*
 * Passes a rarity on to the shared toggle, labelled by the parts' rule.
 */
#include "player/LootFilterRarity.h"

#include "player/LootFilterPart.h"

LootFilterRarity::LootFilterRarity(LootFilter& filter, const std::string& rarity, int index,
                                   std::uint32_t color)
    : LootFilterToggle(filter, rarity, index, LEFT, LootFilterPart::labelFor(rarity), color) {}
