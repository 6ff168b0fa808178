/*
 * Checks the names shown to players for item types and dungeons; an id without a special name,
 * such as weapon or jungle here, comes back unchanged.
 */
#include <gtest/gtest.h>

#include "base/DisplayNames.h"

TEST(DisplayNames, humanReadNames) {
    EXPECT_EQ(DisplayNames::typeToHumanRead("head"), "helmet");
    EXPECT_EQ(DisplayNames::typeToHumanRead("weapon"), "weapon");
    const std::vector<std::pair<std::string, std::string>> dungeons{
        {"sandy", "Sandy Caverns"},   {"goblin", "Goblin's Hideout"}, {"king", "King's Fort"},
        {"underworld", "Underworld"}, {"dead", "City of Dead"},       {"hell", "Hell's Gate"},
        {"jungle", "jungle"}};
    for (const auto& [id, name] : dungeons) EXPECT_EQ(DisplayNames::dungeonToHumanRead(id), name);
}
