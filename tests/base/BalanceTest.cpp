/*
 * Pins the arithmetic that turns base rows of items and beasts into levelled, spectral and
 * combined ones. Each test passes small JSON records to Balance and compares single fields with
 * figures worked out by hand. Levelling and spectralizing return a new record, while combining
 * changes its first argument in place. A recurring rule is that levelling and spectralizing do not
 * invent stats the record lacks.
 */
#include <gtest/gtest.h>

#include "base/Balance.h"

using nlohmann::json;

namespace {

// Each call gives a fresh copy with round base values. Its two effects differ on purpose in the
// checks: the heal's amount grows with the level, the stun's does not.
json sword() {
    return json::parse(R"({"id": "sword", "name": "Short Sword", "type": "weapon", "price": 100,
        "health": 100, "attackDamage": 10, "critDamage": 1.5, "critChance": 5, "lifeSteal": 2,
        "moveSpeed": 1, "attackSpeed": 1, "knockback": 3,
        "effects": [{"type": "heal", "amount": 10, "coolDown": 300},
                    {"type": "stun", "amount": 1, "coolDown": 100}]})");
}

// at() throws on a missing key, so an absent stat fails the test instead of reading as 0. Whole
// and fractional numbers both come back as double.
double num(const json& record, const char* key) {
    return record.at(key).get<double>();
}

}  // namespace

TEST(Balance, itemLevelUpLeavesItemsAloneWithoutAscensionOrForce) {
    json item = sword();
    // Ascension 0 leaves even a weapon at its base values unless the call is forced.
    EXPECT_EQ(Balance::itemLevelUp(item, 5, 0), item);
    json potion = {{"id", "potion"}, {"family", "consumable"}, {"price", 10}};
    // A consumable stays as it is even at ascension 3; only the force flag below levels it, taking
    // the price from 10 to 30.
    EXPECT_EQ(Balance::itemLevelUp(potion, 5, 3), potion);
    json forced = Balance::itemLevelUp(potion, 5, 0, true);
    EXPECT_EQ(num(forced, "level"), 5);
    EXPECT_DOUBLE_EQ(num(forced, "price"), 30);
    EXPECT_EQ(item, sword()) << "the argument is never changed";
}

TEST(Balance, itemLevelUpAtAscensionOne) {
    json levelled = Balance::itemLevelUp(sword(), 3.9, 1.7);  // cut to 3 and 1
    EXPECT_EQ(num(levelled, "level"), 3);
    EXPECT_DOUBLE_EQ(num(levelled, "price"), 260);
    // With level L and ascension A the factor is 1.5 x L^2 + A^3 = 13.5 + 1 = 14.5, so 100 + 100 x
    // 14.5 = 1550.
    EXPECT_DOUBLE_EQ(num(levelled, "health"), 1550);
    // Damage uses half of L^2 + A^3: 10 + 10 x (9 + 1) x 0.5 = 60.
    EXPECT_DOUBLE_EQ(num(levelled, "attackDamage"), 60);
    EXPECT_DOUBLE_EQ(num(levelled, "critDamage"), 1.63);
    EXPECT_DOUBLE_EQ(num(levelled, "lifeSteal"), 2.06);
    EXPECT_DOUBLE_EQ(num(levelled, "moveSpeed"), 1.03);
    EXPECT_DOUBLE_EQ(num(levelled, "attackSpeed"), 1.03);
    EXPECT_EQ(num(levelled, "critChance"), 5);
    EXPECT_EQ(num(levelled, "knockback"), 3);
    EXPECT_DOUBLE_EQ(num(levelled["effects"][0], "amount"), 10.4);
    // The wait shrinks by 4%: 300 becomes 288, and 100 becomes 96 for the stun.
    EXPECT_DOUBLE_EQ(num(levelled["effects"][0], "coolDown"), 288);
    EXPECT_EQ(num(levelled["effects"][1], "amount"), 1);
    EXPECT_DOUBLE_EQ(num(levelled["effects"][1], "coolDown"), 96);

    json slow = Balance::itemLevelUp(sword(), 49, 1);
    EXPECT_EQ(num(slow["effects"][1], "coolDown"), 60) << "waits at least one second";
    // Stats and effects the record does not have are not created.
    json bare = Balance::itemLevelUp({{"name", "Rock"}, {"price", 1}}, 1, 1);
    EXPECT_FALSE(bare.contains("health"));
    EXPECT_FALSE(bare.contains("effects"));
}

TEST(Balance, itemLevelUpHighAscensionAddsAndTriples) {
    struct Case {
        double ascension, health, attackDamage;
    };
    // From ascension 3 a flat bonus joins in: 20000 x A^2 health and 10000 x A^2 damage. At 10
    // health is 100 + 100 x 1001.5 + 2000000 = 2100250. At 11 the health sum, 2553350, is tripled
    // to 7660050, while damage is not: 6670 + 1210000 = 1216670.
    const std::vector<Case> cases{
        {2, 100 + 100 * (1.5 + 8), 10 + 10 * (1 + 8) * 0.5},
        {3, 100 + 100 * (1.5 + 27) + 20000 * 9, 10 + 10 * (1 + 27) * 0.5 + 10000 * 9},
        {10, 2100250, 1005015},
        {11, 7660050, 1216670},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.ascension);
        json levelled = Balance::itemLevelUp(sword(), 1, c.ascension);
        EXPECT_DOUBLE_EQ(num(levelled, "health"), c.health);
        EXPECT_DOUBLE_EQ(num(levelled, "attackDamage"), c.attackDamage);
    }
}

TEST(Balance, itemSpectralize) {
    json spectral =
        Balance::itemSpectralize({{"price", 100}, {"health", 40}, {"lifeSteal", 10}, {"moveSpeed", 1}});
    // A record without a level counts as level 10, and 10 x 1.25 = 12.5. Price and health grow by
    // the same quarter, lifeSteal and moveSpeed by less.
    EXPECT_DOUBLE_EQ(num(spectral, "level"), 12.5);
    EXPECT_DOUBLE_EQ(num(spectral, "price"), 125);
    EXPECT_DOUBLE_EQ(num(spectral, "health"), 50);
    EXPECT_DOUBLE_EQ(num(spectral, "lifeSteal"), 11);
    EXPECT_DOUBLE_EQ(num(spectral, "moveSpeed"), 1.2);
    EXPECT_FALSE(spectral.contains("attackDamage"));
    EXPECT_DOUBLE_EQ(num(Balance::itemSpectralize({{"level", 4}}), "level"), 5);
}

TEST(Balance, combineNames) {
    struct Case {
        const char *main, *added, *expected;
    };
    // Words under three letters are skipped, and only the first two remaining words of each name
    // count. The first three letters of a main word meet the last three of its partner in lower
    // case: "Leopard" and "Cap" give "Leocap". A main word without a partner stays whole, as
    // "Shirt" does, and a partner without a main word is joined on directly, as "red" in
    // "Bowbigred". Asterisks are dropped at the end, so "Cap*" leaves "ap".
    const std::vector<Case> cases{
        {"War Axe", "Plank Shield", "Warank Axeeld"},
        {"Leopard Shirt", "Cap", "Leocap Shirt"},
        {"Bow", "Big Red Hammer", "Bowbigred"},
        {"Ax of Doom", "Plank", "Dooank"},
        {"Sword", "of an Axe", "Swoaxe"},
        {"Hat*", "Cap*", "Hatap"},
        {"Sword", "", "Sword"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.main + std::string(" + ") + c.added);
        EXPECT_EQ(Balance::combineNames(c.main, c.added), c.expected);
    }
}

TEST(Balance, itemCombineMergesStats) {
    json main = {{"id", "axe"},
                 {"name", "War Axe"},
                 {"price", 50},
                 {"level", 10},
                 {"health", 100},
                 {"lifeSteal", 4},
                 {"bullet", "arrow"},
                 {"soulbound", false},
                 {"family", "metal"},
                 {"critChance", 10},
                 {"effects", json::array({{{"type", "a"}}})}};
    json added = {{"id", "shield"},
                  {"name", "Plank Shield"},
                  {"price", 999},
                  {"level", 5},
                  {"health", 40},
                  {"lifeSteal", 10},
                  {"bullet", "fire"},
                  {"soulbound", true},
                  {"family", "wood"},
                  {"armor", 6},
                  {"critChance", 4},
                  {"spectral", true},
                  {"effects", json::array({{{"type", "b"}}})},
                  {"knockback", 1},
                  {"attackSpeed", 0.02}};
    // The result is a reference to main itself, so main must outlive it and its old values are
    // gone.
    json& result = Balance::itemCombine(main, added);
    EXPECT_EQ(&result, &main);
    EXPECT_EQ(main["name"], "Warank Axeeld");
    EXPECT_EQ(main["id"], "axe");
    EXPECT_EQ(main["price"], 50);
    EXPECT_FALSE(main.contains("spectral"));
    // The added level of 5 brings 1, the added health of 40 brings half, 20, and the added
    // lifeSteal of 10 brings a tenth, 1.
    EXPECT_DOUBLE_EQ(num(main, "level"), 11);
    EXPECT_DOUBLE_EQ(num(main, "health"), 120);
    EXPECT_DOUBLE_EQ(num(main, "lifeSteal"), 5);
    // main had no armor, so it gets half of the added 6.
    EXPECT_DOUBLE_EQ(num(main, "armor"), 3);
    EXPECT_DOUBLE_EQ(num(main, "critChance"), 6);  // (10 + 2) x 0.5
    EXPECT_EQ(main["bullet"], "fire");
    EXPECT_EQ(main["soulbound"], true);
    EXPECT_EQ(main["family"], "metal");
    // The added effects replace main's list; they are not appended to it.
    EXPECT_EQ(main["effects"][0]["type"], "b");
    EXPECT_FALSE(main.contains("knockback")) << "0.5 is below 1";
    EXPECT_FALSE(main.contains("attackSpeed")) << "0.01 x 0.75 is at most 0.01";
}

TEST(Balance, itemCombineFieldsMainLacksAndNoPenalty) {
    json main = {{"name", "Cap"}};
    // The last argument, false, switches the penalty off, so moveSpeed is plain half of 1. A
    // missing level also takes half, 4 giving 2, unlike the smaller share added to an existing
    // level.
    Balance::itemCombine(
        main, {{"name", "Hat"}, {"level", 4}, {"lifeSteal", 10}, {"moveSpeed", 1}, {"tag", "x"}}, false);
    EXPECT_DOUBLE_EQ(num(main, "level"), 2);
    EXPECT_DOUBLE_EQ(num(main, "lifeSteal"), 1);
    EXPECT_DOUBLE_EQ(num(main, "moveSpeed"), 0.5);
    EXPECT_EQ(main["tag"], "x");
    json penalised = {{"name", "Cap"}};
    Balance::itemCombine(penalised, {{"moveSpeed", 1}, {"critDamage", 0.02}, {"knockback", 4}});
    // Half of 1 and then the penalty: 0.5 x 0.75 = 0.375. For critDamage the same steps give
    // 0.0075, which is too small to be kept. The knockback of 4 is only halved.
    EXPECT_DOUBLE_EQ(num(penalised, "moveSpeed"), 0.375);
    EXPECT_FALSE(penalised.contains("critDamage"));
    EXPECT_DOUBLE_EQ(num(penalised, "knockback"), 2);
}

TEST(Balance, beastLevelUp) {
    json row = {{"id", "rat"},    {"health", 100},  {"attackDamage", 10}, {"critDamage", 2},
                {"lifeSteal", 1}, {"moveSpeed", 1}, {"attackSpeed", 1}};
    json beast = Balance::beastLevelUp(row, 2.8);
    // The level is cut to a whole number, 2.8 to 2, before any stat is worked out.
    EXPECT_EQ(num(beast, "level"), 2);
    EXPECT_DOUBLE_EQ(num(beast, "health"), 2100);
    EXPECT_DOUBLE_EQ(num(beast, "attackDamage"), 70);
    EXPECT_DOUBLE_EQ(num(beast, "critDamage"), 2.18);
    EXPECT_DOUBLE_EQ(num(beast, "lifeSteal"), 1.03);
    EXPECT_DOUBLE_EQ(num(beast, "moveSpeed"), 1.3);
    EXPECT_DOUBLE_EQ(num(beast, "attackSpeed"), 1.1);
    // The row is left unchanged, so one table row can serve many beasts.
    EXPECT_EQ(row["health"], 100);
    EXPECT_FALSE(Balance::beastLevelUp({{"id", "x"}}, 3).contains("health"));
}
