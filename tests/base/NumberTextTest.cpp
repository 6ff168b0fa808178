/*
 * Feeds numbers to the text helpers and compares the exact strings, mostly through one table
 * runner that takes the helper as a function pointer.
 */
#include <gtest/gtest.h>

#include "base/NumberText.h"

namespace {

struct TextCase {
    double n;
    const char* expected;
};

void expectTexts(const std::vector<TextCase>& cases, std::string (*fn)(double)) {
    for (const auto& c : cases) {
        SCOPED_TRACE(c.n);
        EXPECT_EQ(fn(c.n), c.expected);
    }
}

}  // namespace

TEST(NumberText, ezNumTexts) {
    // Suffixes start at 10000, so 9000 stays whole and 12345 becomes 12.3K. Large values are cut,
    // not rounded: 999999 gives 999K and never 1M. At the edge 9999.99 is still 9999, while
    // 9999.999 already counts as 10K.
    expectTexts({{0, "0"},         {0.004, "0"},     {5.678, "5.68"},  {12.345, "12.3"},  {10.05, "10.0"},
                 {123.456, "123"}, {1000, "1000"},   {9000, "9000"},   {9999.99, "9999"}, {9999.999, "10K"},
                 {12345, "12.3K"}, {15000, "15K"},   {123456, "123K"}, {999999, "999K"},  {1234567, "1.23M"},
                 {1e15, "1Q"},     {2.5e21, "2.5S"}, {1e34, "10D"},    {-1500, "-1500"},  {-12345, "-12.3K"}},
                NumberText::ezNum);
}

TEST(NumberText, ezNum1Texts) {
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
                NumberText::ezNum1);
}

TEST(NumberText, timeAndOrdinalTexts) {
    // Sixty seconds still read as seconds; 61 is the first value in minutes, and 90, which is 1.5
    // minutes, rounds to 2.
    expectTexts({{60, "60 S"}, {61, "1 M"}, {90, "2 M"}, {59.5, "60 S"}, {3, "3 S"}}, NumberText::ezTime);
    expectTexts({{75, "01:15"}, {6000, "100:00"}, {0, "00:00"}, {59, "00:59"}}, NumberText::ezMinutes);
    // 11, 12, 13, 111 and 113 take "th" in spite of their last digit, so the last two digits must
    // be looked at first.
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
                NumberText::ordinal);
    EXPECT_EQ(NumberText::pad(7, 3), "007");
    EXPECT_EQ(NumberText::pad(1234, 2), "1234");
    // The filler is added once for each missing character, so a filler of two letters overshoots
    // the width.
    EXPECT_EQ(NumberText::pad(5, 3, "ab"), "abab5");
}

TEST(NumberText, numberTextIsShortestWithoutExponent) {
    expectTexts({{12.5, "12.5"},
                 {3, "3"},
                 {0.35, "0.35"},
                 {-0.0, "0"},
                 {0.1 + 0.2, "0.30000000000000004"},
                 {1e21, "1000000000000000000000"},
                 {1.5e-7, "0.00000015"}},
                NumberText::numberText);
}
