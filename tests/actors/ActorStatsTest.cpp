/*
 * Checks the number rules of ActorStats and ActorBuffs on bare objects, without a world or a
 * floor. A stats object is filled from a JSON row and then changed by reloading, equipment, level
 * growth or direct edits, and the tests show which of those paths round and cap the result and
 * which leave it alone. The pause test turns a speed into a bounded count of frames. The buff
 * tests follow time left and amount as two separate values: time adds up and runs out, while the
 * last amount stays on record.
 */
#include <gtest/gtest.h>

#include <climits>
#include <nlohmann/json.hpp>

#include "actors/ActorBuffs.h"
#include "actors/ActorStats.h"

using nlohmann::json;

TEST(ActorStats, capsAndRoundingOnLoad) {
    struct Case {
        json row;
        const char* key;
        double expected;
    };
    // Both speeds have a floor of 0.25, with ceilings of 15 for moving and 8 for attacking.
    // critChance is cut at 100 but keeps a negative value. attackDamage rounds to a whole number
    // with the half going up, so 82.5 gives 83 and 82.35 gives 82. An empty row ends at the speed
    // floor, not at zero.
    const Case cases[] = {
        {{{"moveSpeed", 20}}, "moveSpeed", 15},
        {{{"moveSpeed", 0.1}}, "moveSpeed", 0.25},
        {{{"attackSpeed", 0.1}}, "attackSpeed", 0.25},
        {{{"attackSpeed", 9}}, "attackSpeed", 8},
        {{{"critChance", 150}}, "critChance", 100},
        {{{"critChance", -20}}, "critChance", -20},
        {{{"attackDamage", 82.5}}, "attackDamage", 83},
        {{{"attackDamage", 82.35}}, "attackDamage", 82},
        {json::object(), "moveSpeed", 0.25},
        {json::object(), "attackSpeed", 0.25},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row.dump() + " " + c.key);
        ActorStats stats(nullptr, c.row);
        // A key without its own branch reads attackDamage, so a case for another stat needs a new
        // branch here or it checks the wrong number.
        double value = std::string(c.key) == "moveSpeed"     ? stats.moveSpeed
                       : std::string(c.key) == "attackSpeed" ? stats.attackSpeed
                       : std::string(c.key) == "critChance"  ? stats.critChance
                                                             : stats.attackDamage;
        EXPECT_DOUBLE_EQ(value, c.expected);
    }
}

TEST(ActorStats, loadingReplacesStatsButKeepsIntelligenceAndGrowth) {
    json row = {{"id", "rat"},
                {"name", "Rat"},
                {"ai", "feinter"},
                {"health", 45},
                {"attackDamage", 15},
                {"attackSpeed", 1.5},
                {"knockback", 2.9},
                {"range", 1.5},
                {"bullet", "arrow"},
                {"bulletPattern", nullptr},
                {"intelligence", 0.3},
                {"healthGrowth", 4},
                {"attackSpeedGrowth", 0.1}};
    ActorStats stats(nullptr, row);
    // Knockback and range drop their fraction instead of rounding: 2.9 becomes 2 and 1.5 becomes
    // 1.
    EXPECT_EQ(stats.knockback, 2);
    EXPECT_EQ(stats.range, 1);
    EXPECT_EQ(stats.bullet, "arrow");
    EXPECT_EQ(stats.bulletPattern, "");
    // Naming a bullet is not enough to be ranged while the pattern is empty, and the row's null
    // pattern loads as empty.
    EXPECT_FALSE(stats.ranged());
    EXPECT_DOUBLE_EQ(stats.healthGrowth, 4);
    ActorStats again(nullptr, row);
    // Loading the same row twice must replace and not add up, or health would be 90 here against
    // 45 in the fresh object.
    stats.loadData(row);
    EXPECT_DOUBLE_EQ(stats.health, again.health);
    EXPECT_DOUBLE_EQ(stats.attackSpeed, again.attackSpeed);

    // A stat the new row lacks falls back to zero or an empty string, not to its earlier value.
    stats.loadData({{"health", 10}});
    EXPECT_DOUBLE_EQ(stats.health, 10);
    EXPECT_DOUBLE_EQ(stats.attackDamage, 0);
    EXPECT_EQ(stats.bullet, "");
    EXPECT_EQ(stats.knockback, 0);
    EXPECT_DOUBLE_EQ(stats.intelligence, 0.3);
    EXPECT_DOUBLE_EQ(stats.healthGrowth, 4);
    // Attack speed never grows, whatever the row says.
    stats.levelUp(10);
    // The missing attack speed was lifted to the floor of 0.25, and ten levels at 0.1 would have
    // made it 1.25. Health does grow: 10 + 4 x 10 = 50.
    EXPECT_DOUBLE_EQ(stats.attackSpeed, 0.25);
    EXPECT_DOUBLE_EQ(stats.health, 50);
}

// A value of the wrong kind counts as absent, and it does not spoil its neighbours: critChance
// still loads as 30.
TEST(ActorStats, badRowValuesAreSkipped) {
    ActorStats stats(nullptr, {{"health", "lots"},
                               {"attackDamage", nullptr},
                               {"range", json::array()},
                               {"bullet", 12},
                               {"critChance", 30}});
    EXPECT_DOUBLE_EQ(stats.health, 0);
    EXPECT_DOUBLE_EQ(stats.attackDamage, 0);
    EXPECT_EQ(stats.range, 0);
    EXPECT_EQ(stats.bullet, "");
    EXPECT_DOUBLE_EQ(stats.critChance, 30);
    // A row that is not an object acts like an empty one, so it still wipes the earlier 30.
    stats.loadData(json("not a row"));
    EXPECT_DOUBLE_EQ(stats.critChance, 0);
}

// The scaling changes both arguments in place. Level 0 gives 15 x 5.49 = 82.35 and 45 x 5.49 =
// 247.05. Level 1 gives 15 + 1.35 x 15 x 8 + 75 + 600 = 852 and 45 + 0.0085 x 2025 x 4 + 112.5 +
// 200 = 426.35.
TEST(ActorStats, ascensionScalingOfARow) {
    struct Case {
        int ascension;
        double attack;
        double health;
    };
    // Attack is shown after the cap's rounding.
    const Case cases[] = {{0, 82, 247.05}, {1, 852, 426.35}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ascension);
        double attack = 15;
        double health = 45;
        ActorStats::scaleForAscension(attack, health, c.ascension);
        EXPECT_DOUBLE_EQ(std::floor(attack + 0.5), c.attack);
        EXPECT_NEAR(health, c.health, 1e-9);
    }
    // Level 0 is 5.49 times the row for both.
    double attack = 100;
    double health = 200;
    ActorStats::scaleForAscension(attack, health, 0);
    EXPECT_NEAR(attack, 549, 1e-9);
    EXPECT_NEAR(health, 1098, 1e-9);
    // Above level 10 the health is six times what the other steps give.
    double a10 = 15, h10 = 45;
    ActorStats::scaleForAscension(a10, h10, 11);
    double r = 11, h = 45, a = 15;
    // The factor 12 is r + 1. The order counts, because the later terms with 0.02 and 0.17 take
    // the h and a already raised by these first two lines.
    a = a + 1.35 * a * 12 * 12 * 12 + 5 * a + 600 * r * r;
    h = h + 0.0085 * h * h * 144 * r + 2.5 * h + 200 * r * r;
    h = h + 10500 * r * r + 0.02 * h * r * r * r;
    a = a + 0.17 * a * r * r * r;
    // The tolerance is relative because the numbers are large: 10500 x 121 alone is 1270500.
    // Attack gets no sixfold step.
    EXPECT_NEAR(h10, 6 * h, 1e-6 * h);
    EXPECT_NEAR(a10, a, 1e-6 * a);
}

TEST(ActorStats, equipmentTakesBulletOnlyFromWeaponsAndCaps) {
    ActorStats stats(nullptr, {{"attackDamage", 10}, {"moveSpeed", 14}, {"bulletPattern", "basic"}});
    // A ring's bullet is ignored, but its numbers are added and then capped: 14 + 3 = 17 is cut to
    // 15, and 10.4 rounds back to 10.
    stats.addData({{"type", "ring"}, {"bullet", "arrow"}, {"moveSpeed", 3}, {"attackDamage", 0.4}});
    EXPECT_EQ(stats.bullet, "");
    EXPECT_DOUBLE_EQ(stats.moveSpeed, 15);
    EXPECT_DOUBLE_EQ(stats.attackDamage, 10);
    // Unlike the bullet, a pattern is taken from a ring too, and it replaces the earlier "basic".
    stats.addData({{"type", "ring"}, {"bulletPattern", "spread3"}});
    EXPECT_EQ(stats.bulletPattern, "spread3");
    stats.addData({{"type", "weapon"}, {"bullet", "arrow"}, {"knockback", 1.7}, {"healthGrowth", 9}});
    EXPECT_EQ(stats.bullet, "arrow");
    EXPECT_EQ(stats.knockback, 1);
    // Growth in an equipment row is not taken over, so the 9 leaves no trace.
    EXPECT_DOUBLE_EQ(stats.healthGrowth, 0);
    // add and setTo never cap.
    stats.add("moveSpeed", 10);
    EXPECT_DOUBLE_EQ(stats.moveSpeed, 25);
    stats.setTo("attackSpeed", -1);
    EXPECT_DOUBLE_EQ(stats.attackSpeed, -1);
    // Without an amount, add raises the stat by one: -1 becomes 0, which also stays below the
    // loading floor.
    stats.add("attackSpeed");
    EXPECT_DOUBLE_EQ(stats.attackSpeed, 0);
}

TEST(ActorStats, levelUpAddsGrowthTimesLevelsThenCaps) {
    ActorStats stats(nullptr, {{"health", 100},
                               {"attackDamage", 10},
                               {"moveSpeed", 2},
                               {"critChance", 95},
                               {"healthGrowth", 5},
                               {"attackDamageGrowth", 1.3},
                               {"critChanceGrowth", 2},
                               {"moveSpeedGrowth", 0.5},
                               {"lifeStealGrowth", 0.25},
                               {"critDamageGrowth", 1}});
    // Three levels bring critChance to 95 + 3 x 2 = 101, which the cap cuts to 100. Capping comes
    // after the whole sum, so attack rounds once, from 10 + 3.9.
    stats.levelUp(3);
    EXPECT_DOUBLE_EQ(stats.health, 115);
    EXPECT_DOUBLE_EQ(stats.attackDamage, 14);  // 13.9 rounded
    EXPECT_DOUBLE_EQ(stats.critChance, 100);
    EXPECT_DOUBLE_EQ(stats.moveSpeed, 3.5);
    EXPECT_DOUBLE_EQ(stats.lifeSteal, 0.75);
    EXPECT_DOUBLE_EQ(stats.critDamage, 3);
    ActorStats still(nullptr, {{"health", 7}, {"attackDamage", 3}});
    still.levelUp();
    EXPECT_DOUBLE_EQ(still.health, 7);
    EXPECT_DOUBLE_EQ(still.attackDamage, 3);
    EXPECT_DOUBLE_EQ(still.moveSpeed, 0.25);
}

TEST(ActorStats, pausesAreBoundedWhateverTheSpeed) {
    struct Case {
        double speed;
        int least;
        int expected;
    };
    // A zero, negative or missing speed divides as the lowest capped speed.
    const Case cases[] = {{0, 1, 240},  {-3, 1, 240}, {NAN, 1, 240}, {1e-9, 1, ActorStats::MAX_PAUSE},
                          {1.5, 1, 40}, {1e9, 1, 1},  {1e9, 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.speed);
        // Zero, negative and NaN speeds all become 0.25, hence 60 / 0.25 = 240. The tiny 1e-9 is
        // positive and is passed on, so its huge quotient has to be held at MAX_PAUSE. At 1e9 the
        // quotient is almost nothing and the second argument decides the result.
        EXPECT_EQ(ActorStats::boundedPause(60 / ActorStats::positiveSpeed(c.speed), c.least), c.expected);
    }
    EXPECT_EQ(ActorStats::boundedPause(INFINITY), ActorStats::MAX_PAUSE);
    EXPECT_EQ(ActorStats::boundedPause(-INFINITY), 1);
    EXPECT_EQ(ActorStats::boundedPause(NAN), 1);
    // A pause a rounding error short of a whole frame is that frame: 60 / (1.5 x 0.4).
    EXPECT_EQ(ActorStats::boundedPause(60 / (1.5 * 0.4)), 100);
}

TEST(ActorBuffs, regivingAddsFramesAndTheNewestAmountRules) {
    ActorBuffs buffs;
    EXPECT_FALSE(buffs.isActive("protection"));
    buffs.add("protection", 0.5, 100);
    buffs.add("protection", 0.5, 1200);
    EXPECT_EQ(buffs.framesLeft("protection"), 1300);
    EXPECT_DOUBLE_EQ(buffs.amount("protection"), 0.5);
    buffs.add("protection", 0.3, 10);
    EXPECT_EQ(buffs.framesLeft("protection"), 1310);
    EXPECT_DOUBLE_EQ(buffs.amount("protection"), 0.3);
    // Removing sets the frames to 0 but keeps the entry, so at() still finds it and amount still
    // answers 0.3. Code that wants the effect in force must ask activeAmount, which gives 0 once
    // the time is up.
    buffs.remove("protection");
    EXPECT_FALSE(buffs.isActive("protection"));
    EXPECT_EQ(buffs.durations.at("protection"), 0);
    EXPECT_DOUBLE_EQ(buffs.amount("protection"), 0.3);
    EXPECT_DOUBLE_EQ(buffs.activeAmount("protection"), 0);
    // Removing a buff never given records 0 frames.
    buffs.remove("fury");
    EXPECT_EQ(buffs.durations.at("fury"), 0);
    EXPECT_FALSE(buffs.isActive("fury"));
}

TEST(ActorBuffs, durationsNeverOverflow) {
    ActorBuffs buffs;
    buffs.add("eaten", 1, INT_MAX);
    // The sum of two INT_MAX durations does not fit an int, so adding has to stop at the maximum
    // instead of wrapping to a negative time.
    buffs.add("eaten", 1, INT_MAX);
    EXPECT_EQ(buffs.framesLeft("eaten"), INT_MAX);
    buffs.add("eaten", 1, 60);
    EXPECT_EQ(buffs.framesLeft("eaten"), INT_MAX);
    EXPECT_TRUE(buffs.isActive("eaten"));
    buffs.update();
    EXPECT_EQ(buffs.framesLeft("eaten"), INT_MAX - 1);
    // A negative duration for a new buff is stored as no time at all.
    buffs.add("stone", 1, -50);
    EXPECT_EQ(buffs.framesLeft("stone"), 0);
}

TEST(ActorBuffs, countdownStopsAtZeroAndKeepsTheEntry) {
    ActorBuffs buffs;
    buffs.add("fury", 0.5, 2);
    buffs.update();
    EXPECT_TRUE(buffs.isActive("fury"));
    buffs.update();
    EXPECT_FALSE(buffs.isActive("fury"));
    // One update more than the two frames given shows that the count does not fall below zero.
    buffs.update();
    EXPECT_EQ(buffs.framesLeft("fury"), 0);
    EXPECT_DOUBLE_EQ(buffs.amount("fury"), 0.5);
}
