/*
 * Fixes the column and colour of a part's switch and derives its label.
 */
#include "player/LootFilterPart.h"

#include <algorithm>
#include <cctype>

LootFilterPart::LootFilterPart(LootFilter& filter, const std::string& part, int index)
    : LootFilterToggle(filter, part, index, LEFT, labelFor(part), LABEL_COLOR) {}

std::string LootFilterPart::labelFor(const std::string& part) {
    if (part == "head") return "HEADWEAR";
    std::string text = part;
    // The parameter is unsigned char because toupper() is undefined for negative values.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return text;
}
