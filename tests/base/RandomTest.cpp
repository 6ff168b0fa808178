/*
 * Checks the random helpers by drawing many times from fixed seeds and looking at the set, balance
 * or range of the results. Since the seeds are fixed, a run repeats exactly.
 */
#include <gtest/gtest.h>

#include <set>

#include "base/Arithmetic.h"
#include "base/Random.h"

using nlohmann::json;

namespace {

// The set of results of many draws.
template <typename Draw>
std::set<double> drawSet(Draw draw, int count = 4000) {
    // Duplicates collapse, so comparing with an expected set shows both that nothing else comes
    // out and that each value does turn up.
    std::set<double> results;
    for (int i = 0; i < count; ++i) results.insert(draw());
    return results;
}

}  // namespace

TEST(Random, rndIntFollowsItsFloorFormulaForAnyBounds) {
    Random utils(7);
    struct Case {
        double min, max;
        std::set<double> expected;
    };
    // Inverted bounds give max + 1 up to min, min itself only for a draw of exactly 0.
    const std::vector<Case> cases{{3, 3, {3}},        {0, 1, {0, 1}},      {5, 3, {4}},
                                  {5, 2, {3, 4}},     {2, 3.5, {2, 3, 4}}, {-2, 1, {-2, -1, 0, 1}},
                                  {0.5, 2, {0, 1, 2}}};
    // The sets fit floor(min + draw * (max - min + 1)) with draw from 0 to just under 1. For 0.5
    // and 2 that spans 0.5 to just under 3, giving 0, 1 and 2, so fractional bounds can yield
    // results outside them.
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.min << ".." << c.max);
        EXPECT_EQ(drawSet([&] { return utils.rndInt(c.min, c.max); }), c.expected);
    }
}

TEST(Random, rndIntZeroOneIsBalanced) {
    Random utils(11);
    int ones = 0;
    for (int i = 0; i < 10000; ++i) ones += utils.rndInt(0, 1) == 1 ? 1 : 0;
    // The standard deviation for 10000 fair draws is 50, so 300 leaves ample room for chance.
    EXPECT_NEAR(ones, 5000, 300);
}

TEST(Random, rndAndLowRndStayInHundredthsAndBounds) {
    Random utils(3);
    for (int i = 0; i < 2000; ++i) {
        double r = utils.rnd(1, 2);
        ASSERT_GE(r, 1);
        ASSERT_LE(r, 2);
        ASSERT_DOUBLE_EQ(r, Arithmetic::round2(r));
        double low = utils.lowRnd(10, 20);
        ASSERT_GE(low, 10);
        ASSERT_LE(low, 20);
        ASSERT_DOUBLE_EQ(low, Arithmetic::round2(low));
    }
    // With the third argument set, draws are whole numbers and the upper bound is left out.
    EXPECT_EQ(drawSet([&] { return utils.rnd(0, 3, true); }), (std::set<double>{0, 1, 2}));
    EXPECT_EQ(drawSet([&] { return utils.lowRnd(0, 3, true); }), (std::set<double>{0, 1, 2}));
}

TEST(Random, seedMakesDrawsReproducible) {
    Random a(42);
    Random b;
    b.seed(42);
    for (int i = 0; i < 50; ++i) ASSERT_EQ(a.random(), b.random());
}

TEST(Random, rndArrayAndRandomizeArray) {
    Random utils(5);
    std::vector<int> empty;
    // rndArray returns a pointer, so an empty list, or JSON that is no array, can answer with
    // null.
    EXPECT_EQ(utils.rndArray(empty), nullptr);
    EXPECT_EQ(utils.rndArray(json::array()), nullptr);
    EXPECT_EQ(utils.rndArray(json::object()), nullptr);

    std::vector<int> list{1, 2, 3};
    std::set<int> drawn;
    for (int i = 0; i < 300; ++i) drawn.insert(*utils.rndArray(list));
    EXPECT_EQ(drawn, (std::set<int>{1, 2, 3}));

    std::vector<int> shuffled{1, 2, 3, 4, 5, 6, 7, 8};
    utils.randomizeArray(shuffled);
    // Multisets ignore order but keep counts, so an element lost or doubled by the shuffle would
    // show.
    EXPECT_EQ(std::multiset<int>(shuffled.begin(), shuffled.end()),
              (std::multiset<int>{1, 2, 3, 4, 5, 6, 7, 8}));
    json rows = json::array({"a", "b", "c", "d"});
    utils.randomizeArray(rows);
    EXPECT_EQ(std::multiset<std::string>(rows.begin(), rows.end()),
              (std::multiset<std::string>{"a", "b", "c", "d"}));
}
