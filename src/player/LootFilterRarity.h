#pragma once

#include <cstdint>
#include <string>

#include "player/LootFilterToggle.h"

// The loot filter's switch for one rarity, in the panel's right column, its label drawn in
// the rarity's colour of the main data's "RarityColors". Owned by its LootFilter.
class LootFilterRarity : public LootFilterToggle {
public:
    static constexpr double LEFT = 136;

    LootFilterRarity(LootFilter& filter, const std::string& rarity, int index, std::uint32_t color);
};
