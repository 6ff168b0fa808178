#include <gtest/gtest.h>

#include "actors/MonsterMerge.h"

TEST(MonsterMerge, namesBlendWordByWord) {
    struct Case {
        const char* own;
        const char* drawn;
        const char* expected;
    };
    const Case cases[] = {
        {"Giant Bat", "Big Snake", "Giabig Batake"},
        {"Rat", "Big Snake", "Ratbig"},           // the index stops on the last drawn word
        {"Rat", "Big Sand Snake", "Ratbigsan"},   // a drawn word is left over: its start
        {"Giant Bat", "Rat", "Giarat Bat"},       // the drawn name runs out: whole words
        {"Ox of Doom", "An Imp", "Dooimp"},       // short words skipped on both sides
        {"Fire Imp*", "Hellwing*", "Firng Imp"},  // stars are removed from the result
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.own) + " + " + c.drawn);
        EXPECT_EQ(MonsterMerge::blendNames(c.own, c.drawn), c.expected);
    }
}

TEST(MonsterMerge, numbersAddInPartAndPatternsComeFromTheDrawnRow) {
    nlohmann::json copy = {{"id", "bat"},        {"name", "Bat"},     {"health", 100}, {"level", 2},
                           {"attackDamage", 10}, {"bullet", "arrow"}, {"ai", "loner"}, {"dungeon", "sandy"}};
    nlohmann::json drawn = {{"id", "imp"},
                            {"name", "Imp"},
                            {"health", 40},
                            {"level", 4},
                            {"attackDamage", 20},
                            {"bullet", "fire"},
                            {"bulletPattern", "basic3"},
                            {"range", 4},
                            {"ai", "feinter"},
                            {"dungeon", "hell"},
                            {"description", "x"}};
    MonsterMerge::mergeRow(copy, drawn);
    EXPECT_DOUBLE_EQ(copy["health"].get<double>(), 120);
    EXPECT_DOUBLE_EQ(copy["level"].get<double>(), 4);
    EXPECT_DOUBLE_EQ(copy["attackDamage"].get<double>(), 14);
    EXPECT_EQ(copy["bullet"], "arrow");  // the monster keeps its own bullet
    EXPECT_EQ(copy["bulletPattern"], "basic3");
    EXPECT_EQ(copy["range"], 4);
    EXPECT_EQ(copy["ai"], "loner");
    EXPECT_EQ(copy["dungeon"], "sandy");
    EXPECT_EQ(copy["id"], "bat");
    EXPECT_FALSE(copy.contains("description"));
    nlohmann::json bare = {{"name", "Slime"}};
    MonsterMerge::mergeRow(bare, drawn);
    EXPECT_EQ(bare["bullet"], "fire");  // taken over when the monster has none
}
