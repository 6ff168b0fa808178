#pragma once

#include <string>

#include "player/LootFilterToggle.h"

// The loot filter's switch for one equipment part, in the panel's left column with a light
// grey label ("head" reads "HEADWEAR"). Owned by its LootFilter.
class LootFilterPart : public LootFilterToggle {
public:
    static constexpr double LEFT = 12;
    static constexpr unsigned LABEL_COLOR = 0xC8C8C8;

    LootFilterPart(LootFilter& filter, const std::string& part, int index);
    // The label of a part: its name upper-cased, "HEADWEAR" for "head".
    static std::string labelFor(const std::string& part);
};
