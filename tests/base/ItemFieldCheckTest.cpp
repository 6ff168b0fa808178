/*
 * Checks that the validator accepts the real item records and rejects damaged ones with a message
 * naming the bad field. problem looks at one record and gives nullopt when it is fine, while
 * listProblem looks at an array of records and puts the cell in front.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "base/Balance.h"
#include "base/Embed.h"
#include "base/ItemFieldCheck.h"

using nlohmann::json;

TEST(ItemFieldCheck, everyShippedItemLevelledAndMarkedPassesAsItIs) {
    Embed embed;
    // Without this an empty item table would let the loop below pass with nothing checked.
    ASSERT_FALSE(embed.items.findAll({}, {}).empty());
    for (const json* row : embed.items.findAll({}, {})) {
        SCOPED_TRACE(row->value("id", ""));
        // The changes go into a levelled copy, so the row itself is still checked exactly as
        // shipped.
        json item = Balance::itemLevelUp(*row, 40, 3);
        item["amount"] = 1;
        item["UID"] = 12;
        item["soulbound"] = true;
        item["spectral"] = false;
        item["charges"] = 2;
        EXPECT_EQ(ItemFieldCheck::problem(*row), std::nullopt);
        EXPECT_EQ(ItemFieldCheck::problem(item), std::nullopt);
    }
    // A record with the texture "emptyItem" passes without an id, though a missing id is a problem
    // in the cases of the next test.
    EXPECT_EQ(ItemFieldCheck::problem({{"texture", "emptyItem"}}), std::nullopt);
    EXPECT_EQ(ItemFieldCheck::problem({{"texture", "emptyItem"}, {"amount", 1}}), std::nullopt);
}

TEST(ItemFieldCheck, aFieldOfTheWrongTypeOrRangeIsNamed) {
    // NaN is stored as a JSON number, so a test of the type alone would let it through. The same
    // goes for 1e300, which is even finite and can be caught only by a range.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        const char* what;
        json record;
        const char* named;
    } cases[] = {
        {"no record", json::array(), "no keyed record"},
        {"no id", {{"name", "Bow"}}, "no id"},
        {"an id of a number", {{"id", 5}}, "no id"},
        {"a name with a control character", {{"id", "bow"}, {"name", "Bo\x01w"}}, "name"},
        {"a name far too long", {{"id", "bow"}, {"name", std::string(2000, 'a')}}, "name"},
        {"damage of text", {{"id", "bow"}, {"attackDamage", "lots"}}, "attackDamage"},
        {"damage of NaN", {{"id", "bow"}, {"attackDamage", nan}}, "attackDamage"},
        {"a price of 1e300", {{"id", "bow"}, {"price", 1e300}}, "price"},
        {"a flag of text", {{"id", "bow"}, {"soulbound", "yes"}}, "soulbound"},
        {"an amount of 0", {{"id", "potion"}, {"amount", 0}}, "amount"},
        {"an amount with a fraction", {{"id", "potion"}, {"amount", 1.5}}, "amount"},
        {"a level below 0", {{"id", "bow"}, {"level", -1}}, "level"},
        {"an unknown field nested too deep",
         {{"id", "bow"}, {"x", {{"a", {{"b", {{"c", {{"d", 1}}}}}}}}}},
         "x"},
        {"effects of a huge number",
         {{"id", "bow"}, {"effects", {{{"type", "regen"}, {"amount", 1e300}}}}},
         "effects"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto problem = ItemFieldCheck::problem(c.record);
        ASSERT_TRUE(problem);
        // Only a fragment has to appear, so messages can be reworded as long as they still name
        // the field.
        EXPECT_NE(problem->find(c.named), std::string::npos) << *problem;
    }
    // Cells count from 0: the empty cell 0 passes and cell 1 fails on its numeric id. rfind with
    // position 0 tests that the message starts with the text.
    auto cell = ItemFieldCheck::listProblem(json::array({{{"texture", "emptyItem"}}, {{"id", 3}}}), 35);
    ASSERT_TRUE(cell);
    EXPECT_EQ(cell->rfind("cell 1", 0), 0u) << *cell;
    EXPECT_TRUE(ItemFieldCheck::listProblem(json::array({json::object(), json::object()}), 1));
}
