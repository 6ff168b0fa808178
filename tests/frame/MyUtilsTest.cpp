/*
 * Checks the number texts, random draws, JSON helpers, grid lines and geometry of MyUtils against
 * literal results or against properties that must hold over many inputs. Tables of numbers and
 * texts go through expectTexts. For random draws drawSet gathers the distinct results, so these
 * tests pin which values can occur, not their sequence. Each test that draws makes its own MyUtils
 * with a fixed seed, so no random state passes between tests and a failure repeats.
 */
#include <gtest/gtest.h>

#include <set>

#include "frame/MyUtils.h"

using nlohmann::json;

namespace {

struct TextCase {
    double n;
    const char* expected;
};

// The plain function pointer takes only functions of one double, so pad, with its width and
// filler, is checked apart.
void expectTexts(const std::vector<TextCase>& cases, std::string (*fn)(double)) {
    for (const auto& c : cases) {
        // All rows share one expectation line, so the trace is what names the input that failed.
        SCOPED_TRACE(c.n);
        EXPECT_EQ(fn(c.n), c.expected);
    }
}

// The set of results of many draws.
template <typename Draw>
std::set<double> drawSet(Draw draw, int count = 4000) {
    // The set drops repeats. With 4000 draws, a value of fair probability is practically sure to
    // appear, so a missing one means it cannot be drawn.
    std::set<double> results;
    for (int i = 0; i < count; ++i) results.insert(draw());
    return results;
}

}  // namespace

TEST(MyUtils, ezNumTexts) {
    // Suffixes start at 10000, so 9000 prints in full. Rounding to hundredths comes before that
    // choice: 9999.999 becomes 10000 and prints 10K, while 9999.99 stays below and is cut to 9999.
    // Surplus digits are cut, not rounded, as 999999 giving 999K shows.
    expectTexts({{0, "0"},         {0.004, "0"},     {5.678, "5.68"},  {12.345, "12.3"},  {10.05, "10.0"},
                 {123.456, "123"}, {1000, "1000"},   {9000, "9000"},   {9999.99, "9999"}, {9999.999, "10K"},
                 {12345, "12.3K"}, {15000, "15K"},   {123456, "123K"}, {999999, "999K"},  {1234567, "1.23M"},
                 {1e15, "1Q"},     {2.5e21, "2.5S"}, {1e34, "10D"},    {-1500, "-1500"},  {-12345, "-12.3K"}},
                MyUtils::ezNum);
}

TEST(MyUtils, ezNum1Texts) {
    // Coarser than ezNum: 12345 gives 12K instead of 12.3K. Decimals are cut here too, so 100.9
    // gives 100.
    expectTexts({{10000, "10K"},
                 {12345, "12K"},
                 {123456, "123K"},
                 {1250000, "1.2M"},
                 {3.14159, "3.1"},
                 {55.55, "55.5"},
                 {1234, "1234"},
                 {100.9, "100"},
                 {2.5e9, "2.5B"},
                 {1e15, "1Q"},
                 {-55.55, "-55.5"}},
                MyUtils::ezNum1);
}

TEST(MyUtils, timeAndOrdinalTexts) {
    // Minutes begin above 60, not at it, and are rounded: 61 / 60 is about 1.02 and gives 1, 90 /
    // 60 is 1.5 and gives 2.
    expectTexts({{60, "60 S"}, {61, "1 M"}, {90, "2 M"}, {59.5, "60 S"}, {3, "3 S"}}, MyUtils::ezTime);
    // There is no hours part, so 6000 seconds run on to 100 minutes.
    expectTexts({{75, "01:15"}, {6000, "100:00"}, {0, "00:00"}, {59, "00:59"}}, MyUtils::ezMinutes);
    // 11, 12 and 13 take "th" despite their last digit, and so do 111 and 113, so the last two
    // digits decide; 1001 ends in 01 and takes "st".
    expectTexts({{1, "1st"},
                 {2, "2nd"},
                 {3, "3rd"},
                 {4, "4th"},
                 {11, "11th"},
                 {12, "12th"},
                 {13, "13th"},
                 {21, "21st"},
                 {22, "22nd"},
                 {52, "52nd"},
                 {61, "61st"},
                 {101, "101st"},
                 {111, "111th"},
                 {113, "113th"},
                 {1001, "1001st"}},
                MyUtils::ordinal);
    // The width is a minimum: 1234 is not cut to two places. The filler is added once per missing
    // place whatever its length, so "ab" for two places gives a text longer than the width.
    EXPECT_EQ(MyUtils::pad(7, 3), "007");
    EXPECT_EQ(MyUtils::pad(1234, 2), "1234");
    EXPECT_EQ(MyUtils::pad(5, 3, "ab"), "abab5");
}

TEST(MyUtils, numberTextIsShortestWithoutExponent) {
    // The digits are the fewest that read back as the same double, hence the long text for 0.1 +
    // 0.2. Negative zero loses its sign, and very large or small values are written out in full.
    expectTexts({{12.5, "12.5"},
                 {3, "3"},
                 {0.35, "0.35"},
                 {-0.0, "0"},
                 {0.1 + 0.2, "0.30000000000000004"},
                 {1e21, "1000000000000000000000"},
                 {1.5e-7, "0.00000015"}},
                MyUtils::numberText);
}

TEST(MyUtils, humanReadNames) {
    // An id without a name of its own comes back unchanged, as "weapon" here and "jungle" below.
    EXPECT_EQ(MyUtils::typeToHumanRead("head"), "helmet");
    EXPECT_EQ(MyUtils::typeToHumanRead("weapon"), "weapon");
    const std::vector<std::pair<std::string, std::string>> dungeons{
        {"sandy", "Sandy Caverns"},   {"goblin", "Goblin's Hideout"}, {"king", "King's Fort"},
        {"underworld", "Underworld"}, {"dead", "City of Dead"},       {"hell", "Hell's Gate"},
        {"jungle", "jungle"}};
    for (const auto& [id, name] : dungeons) EXPECT_EQ(MyUtils::dungeonToHumanRead(id), name);
}

TEST(MyUtils, rndIntFollowsItsFloorFormulaForAnyBounds) {
    MyUtils utils(7);
    struct Case {
        double min, max;
        std::set<double> expected;
    };
    // Inverted bounds give max + 1 up to min, min itself only for a draw of exactly 0.
    const std::vector<Case> cases{{3, 3, {3}},        {0, 1, {0, 1}},      {5, 3, {4}},
                                  {5, 2, {3, 4}},     {2, 3.5, {2, 3, 4}}, {-2, 1, {-2, -1, 0, 1}},
                                  {0.5, 2, {0, 1, 2}}};
    // The rows agree with floor(r * (max - min + 1) + min) for r from 0 up to but not including 1.
    // Bounds 0.5 and 2 span 0.5 to 3, giving 0, 1 and 2; bounds 2 and 3.5 span 2 to 4.5, so 4 is
    // drawn although it exceeds max.
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.min << ".." << c.max);
        EXPECT_EQ(drawSet([&] { return utils.rndInt(c.min, c.max); }), c.expected);
    }
}

TEST(MyUtils, rndIntZeroOneIsBalanced) {
    MyUtils utils(11);
    int ones = 0;
    for (int i = 0; i < 10000; ++i) ones += utils.rndInt(0, 1) == 1 ? 1 : 0;
    // For 10000 fair draws the standard deviation is 50, so the tolerance of 300 is six deviations
    // wide.
    EXPECT_NEAR(ones, 5000, 300);
}

TEST(MyUtils, rndAndLowRndStayInHundredthsAndBounds) {
    MyUtils utils(3);
    for (int i = 0; i < 2000; ++i) {
        double r = utils.rnd(1, 2);
        ASSERT_GE(r, 1);
        ASSERT_LE(r, 2);
        // A value already in hundredths must not change when rounded again.
        ASSERT_DOUBLE_EQ(r, MyUtils::round2(r));
        double low = utils.lowRnd(10, 20);
        ASSERT_GE(low, 10);
        ASSERT_LE(low, 20);
        ASSERT_DOUBLE_EQ(low, MyUtils::round2(low));
    }
    // With the flag set the draws are whole numbers and the upper bound is left out, unlike
    // rndInt, which can return its max.
    EXPECT_EQ(drawSet([&] { return utils.rnd(0, 3, true); }), (std::set<double>{0, 1, 2}));
    EXPECT_EQ(drawSet([&] { return utils.lowRnd(0, 3, true); }), (std::set<double>{0, 1, 2}));
}

TEST(MyUtils, seedMakesDrawsReproducible) {
    MyUtils a(42);
    MyUtils b;
    // Seeding an existing object must reset the whole random state, or it would part from one
    // constructed with that seed.
    b.seed(42);
    for (int i = 0; i < 50; ++i) ASSERT_EQ(a.random(), b.random());
}

TEST(MyUtils, rndArrayAndRandomizeArray) {
    MyUtils utils(5);
    std::vector<int> empty;
    // The result is a pointer into the list, null when there is nothing to pick, so callers must
    // test it before use.
    EXPECT_EQ(utils.rndArray(empty), nullptr);
    EXPECT_EQ(utils.rndArray(json::array()), nullptr);
    EXPECT_EQ(utils.rndArray(json::object()), nullptr);

    std::vector<int> list{1, 2, 3};
    std::set<int> drawn;
    for (int i = 0; i < 300; ++i) drawn.insert(*utils.rndArray(list));
    EXPECT_EQ(drawn, (std::set<int>{1, 2, 3}));

    std::vector<int> shuffled{1, 2, 3, 4, 5, 6, 7, 8};
    utils.randomizeArray(shuffled);
    // Multisets ignore order but count repeats, so a lost or doubled element shows. A changed
    // order is not demanded, since a shuffle may return the original one.
    EXPECT_EQ(std::multiset<int>(shuffled.begin(), shuffled.end()),
              (std::multiset<int>{1, 2, 3, 4, 5, 6, 7, 8}));
    json rows = json::array({"a", "b", "c", "d"});
    utils.randomizeArray(rows);
    EXPECT_EQ(std::multiset<std::string>(rows.begin(), rows.end()),
              (std::multiset<std::string>{"a", "b", "c", "d"}));
}

TEST(MyUtils, cloneIsDeep) {
    json source = {{"stats", {{"health", 10}, {"list", {1, 2, {{"deep", true}}}}}}};
    json copy = MyUtils::clone(source);
    // The two writes sit at different depths, one of them inside an array, so sharing at either
    // level would show in the source.
    copy["stats"]["list"][2]["deep"] = false;
    copy["stats"]["health"] = 99;
    EXPECT_EQ(source["stats"]["list"][2]["deep"], true);
    EXPECT_EQ(source["stats"]["health"], 10);
}

TEST(MyUtils, addStatsAddsNumbersAndCopiesMissing) {
    json main = {{"health", 10}, {"name", "Axe"}, {"crit", nullptr}};
    // Four cases in one merge: numbers add up, an existing text stays, a null gives way to the new
    // number, and a missing key is copied.
    MyUtils::addStats(main, {{"health", 5.5}, {"name", "Shield"}, {"crit", 2}, {"armor", 3}});
    EXPECT_DOUBLE_EQ(main["health"].get<double>(), 15.5);
    EXPECT_EQ(main["name"], "Axe");
    EXPECT_EQ(main["crit"], 2);
    EXPECT_EQ(main["armor"], 3);
}

TEST(MyUtils, pixelToCoordFloorsDownward) {
    // Tiles are 32 pixels wide. Division that truncates would put -1 in tile 0 together with 31;
    // flooring gives -1, and -33 gives -2.
    EXPECT_EQ(MyUtils::pixelToCoord(31, 32), (MyUtils::Coord{0, 1}));
    EXPECT_EQ(MyUtils::pixelToCoord(-1, 64), (MyUtils::Coord{-1, 2}));
    EXPECT_EQ(MyUtils::pixelToCoord(-33, 0), (MyUtils::Coord{-2, 0}));
}

TEST(MyUtils, lineWalksBothDirections) {
    using C = MyUtils::Coord;
    struct Case {
        int x, y, x2, y2;
        std::vector<C> expected;
    };
    // Both ends are included and each step moves along one axis, so a diagonal passes through a
    // corner cell: (0,0) to (1,1) goes by way of (0,1).
    const std::vector<Case> cases{
        {0, 0, 0, 0, {{0, 0}}},
        {0, 0, 1, 1, {{0, 0}, {0, 1}, {1, 1}}},
        {0, 0, 3, 2, {{0, 0}, {1, 0}, {1, 1}, {2, 1}, {2, 2}, {3, 2}}},
        {0, 0, 4, 1, {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {3, 1}, {4, 1}}},
        {3, 2, 0, 0, {{3, 2}, {2, 2}, {2, 1}, {1, 1}, {1, 0}, {0, 0}}},
        {5, 5, 5, 2, {{5, 5}, {5, 4}, {5, 3}, {5, 2}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << "," << c.y << " -> " << c.x2 << "," << c.y2);
        EXPECT_EQ(MyUtils::line(c.x, c.y, c.x2, c.y2), c.expected);
        auto lists = MyUtils::lineOptimized(c.x, c.y, c.x2, c.y2);
        // The sizes are asserted first because the loop below indexes both lists by the expected
        // count.
        ASSERT_EQ(lists.xs.size(), c.expected.size());
        ASSERT_EQ(lists.ys.size(), c.expected.size());
        for (std::size_t i = 0; i < c.expected.size(); ++i)
            EXPECT_EQ((C{lists.xs[i], lists.ys[i]}), c.expected[i]);
    }
}

TEST(MyUtils, lineIsAlwaysFourConnectedAndComplete) {
    for (int x2 = -9; x2 <= 9; ++x2) {
        for (int y2 = -9; y2 <= 9; ++y2) {
            auto cells = MyUtils::line(0, 0, x2, y2);
            // A shortest path without diagonal steps has |x2| + |y2| steps plus the starting cell:
            // for (-3, 2) that is 6 cells.
            ASSERT_EQ(cells.size(), static_cast<std::size_t>(std::abs(x2) + std::abs(y2) + 1));
            ASSERT_EQ(cells.back(), (MyUtils::Coord{x2, y2}));
            for (std::size_t i = 1; i < cells.size(); ++i)
                ASSERT_EQ(std::abs(cells[i].x - cells[i - 1].x) + std::abs(cells[i].y - cells[i - 1].y), 1);
        }
    }
}

TEST(MyUtils, geometryAndIsEven) {
    EXPECT_DOUBLE_EQ(MyUtils::getAngle(0, 0, 0, 1), M_PI / 2);
    EXPECT_DOUBLE_EQ(MyUtils::distanceToPos(1, 1, 4, 5), 5);
    // The result is true for numbers that 2 does not divide: 3, 2.5 and -3 give true, 4 and 0 give
    // false. Callers depend on this sense, whatever the name suggests.
    const std::vector<std::pair<double, bool>> cases{
        {3, true}, {4, false}, {0, false}, {2.5, true}, {-3, true}};
    for (const auto& [n, expected] : cases) {
        SCOPED_TRACE(n);
        EXPECT_EQ(MyUtils::isEven(n), expected);
    }
}

TEST(MyUtils, centerImageRoundsHalfSizes) {
    // centerImage accepts any type with these members, so no real picture or texture is needed.
    // Half of 15 is 7.5 and rounds up to 8.
    struct FakePicture {
        float pivotX = 0, pivotY = 0;
        double width() const { return 15; }
        double height() const { return 32; }
    } picture;
    MyUtils::centerImage(picture);
    EXPECT_EQ(picture.pivotX, 8);
    EXPECT_EQ(picture.pivotY, 16);
}
