/*
 * Checks how a JSON row becomes a BulletPattern and whether the shipped pattern table is
 * consistent with the code that uses it. The first test feeds one good row and one broken row to
 * the constructor. The second walks the shipped table, parses its rows and follows their
 * references to other patterns and effects, so that a bad id fails here and not in play.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "actors/BulletPattern.h"
#include "base/Embed.h"
#include "base/Random.h"
#include "support/WorldBuilder.h"

// A velocity pair gives the two ends of the range that drawVelocity draws from, both included. A
// field left out keeps its default, as phases does here.
TEST(BulletPatternTest, aRowReadsIntoItsFieldsAndBrokenValuesKeepTheDefaults) {
    BulletPattern row(nlohmann::json{{"id", "x"},
                                     {"duration", 40},
                                     {"velocity", {2, 4}},
                                     {"spread", 3},
                                     {"spreadAngle", 0.25},
                                     {"movement", "phoenix"},
                                     {"pierces", true},
                                     {"spawns", "y"},
                                     {"spawnCooldown", 7}});
    EXPECT_EQ(row.duration, 40);
    EXPECT_DOUBLE_EQ(row.velocityMin, 2);
    EXPECT_DOUBLE_EQ(row.velocityMax, 4);
    EXPECT_EQ(row.movement, BulletPattern::Movement::Phoenix);
    EXPECT_TRUE(row.pierces);
    EXPECT_FALSE(row.phases);
    EXPECT_TRUE(row.hasSpawns());
    Random random(3);
    for (int i = 0; i < 20; ++i) {
        double v = row.drawVelocity(random);
        EXPECT_GE(v, 2);
        EXPECT_LE(v, 4);
    }
    // Wrong values never throw. Text in place of a number and an unknown movement fall back to the
    // defaults, while numbers out of range are clamped: a spread of 1e9 becomes MAX_SPREAD.
    BulletPattern broken(
        nlohmann::json{{"duration", "long"}, {"velocity", -1e300}, {"spread", 1e9}, {"movement", "wobble"}});
    EXPECT_EQ(broken.duration, BulletPattern::DEFAULT_DURATION);
    EXPECT_GE(broken.velocityMin, -100);
    EXPECT_EQ(broken.spread, BulletPattern::MAX_SPREAD);
    EXPECT_EQ(broken.movement, BulletPattern::Movement::Straight);
}

TEST(BulletPatternTest, theShippedTableHoldsEveryPatternTheGameNames) {
    WorldBuilder builder(1, false);
    const JsonHelper& table = builder.data->bulletPatterns;
    const char* named[] = {
        "hellswrath",    "spin8",          "thor",           "circleBasic2",   "circleSine4",
        "circle4",       "circle7",        "circlePhase5",   "sprinklerFire",  "rageNova",
        "greed",         "kingNova",       "stunNova",       "stunNova2",      "wasteNova",
        "chtuluSpawner", "chtuluSpawner2", "chtuluSpawner3", "chtuluSpawner4", "azure",
        "kasha",         "extinction",     "basilisk",       "power",          "wendigo",
        "fireBook",      "orbital",        "orbital2",       "orbitalStun",    "orbitalStunSpawner",
        "bfg",           "mechalich",      "basic",          "fast3"};
    for (const char* id : named) {
        SCOPED_TRACE(id);
        EXPECT_NE(table.findFirst({"id"}, {id}), nullptr);
    }
    std::set<std::string> kinds;
    for (const auto& row : table.data) {
        SCOPED_TRACE(row.dump());
        BulletPattern pattern(row);
        kinds.insert(row.value("movement", ""));
        // An unknown movement parses as Straight, so a row that ends up Straight without saying so
        // has a misspelt or unsupported kind.
        EXPECT_TRUE(row.value("movement", "") == "straight" ||
                    pattern.movement != BulletPattern::Movement::Straight);
        // A cooldown of zero or a missing picture would pass parsing, so a spawner's whole set of
        // fields is checked here.
        if (pattern.hasSpawns()) {
            EXPECT_NE(table.findFirst({"id"}, {pattern.spawns}), nullptr);
            EXPECT_GT(pattern.spawnCooldown, 0);
            EXPECT_FALSE(pattern.spawnTexture.empty());
        }
        if (!pattern.effect.empty()) {
            EXPECT_NE(builder.data->effects.findFirst({"id"}, {pattern.effect}), nullptr);
        }
    }
    // Counts the distinct movement words in the table; adding a new kind or dropping the last row
    // of one means changing this number.
    EXPECT_EQ(kinds.size(), 20u);
}
