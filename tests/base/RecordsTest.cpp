/*
 * Checks that a cloned record shares nothing with its source and that adding stats merges one
 * record into another in place.
 */
#include <gtest/gtest.h>

#include "base/Records.h"

using nlohmann::json;

TEST(Records, cloneIsDeep) {
    json source = {{"stats", {{"health", 10}, {"list", {1, 2, {{"deep", true}}}}}}};
    json copy = Records::clone(source);
    copy["stats"]["list"][2]["deep"] = false;
    copy["stats"]["health"] = 99;
    EXPECT_EQ(source["stats"]["list"][2]["deep"], true);
    EXPECT_EQ(source["stats"]["health"], 10);
}

TEST(Records, addStatsAddsNumbersAndCopiesMissing) {
    // Numbers add up, as 10 and 5.5 give 15.5, existing text stays, and a null counts as missing
    // and is replaced.
    json main = {{"health", 10}, {"name", "Axe"}, {"crit", nullptr}};
    Records::addStats(main, {{"health", 5.5}, {"name", "Shield"}, {"crit", 2}, {"armor", 3}});
    EXPECT_DOUBLE_EQ(main["health"].get<double>(), 15.5);
    EXPECT_EQ(main["name"], "Axe");
    EXPECT_EQ(main["crit"], 2);
    EXPECT_EQ(main["armor"], 3);
}
