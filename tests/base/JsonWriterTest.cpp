/*
 * Compares written JSON text with exact expectations, then reads a document back to show that
 * nothing is lost.
 */
#include <gtest/gtest.h>

#include <limits>

#include "base/JsonWriter.h"

using nlohmann::json;

TEST(JsonWriter, numbersNeverCarryAnExponent) {
    struct Case {
        json value;
        const char* expected;
    };
    // Negative zero loses its sign, and infinity and NaN become null because JSON has no form for
    // them. The largest 64-bit unsigned value must not pass through a double, which cannot hold it
    // exactly.
    const std::vector<Case> cases{
        {1e21, "1000000000000000000000"},
        {1.5e-7, "0.00000015"},
        {5.0, "5"},
        {-0.0, "0"},
        {12.5, "12.5"},
        {0.1 + 0.2, "0.30000000000000004"},
        {-3, "-3"},
        {18446744073709551615u, "18446744073709551615"},
        {std::numeric_limits<double>::infinity(), "null"},
        {std::nan(""), "null"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.expected);
        EXPECT_EQ(JsonWriter::write(c.value), c.expected);
    }
}

TEST(JsonWriter, writesCompactJsonThatReadsBack) {
    json value = json::parse(R"({"b": [1, 2.25, true, null, "q\"uote\n"], "a": {"x": 1e300, "e": "é"}})");
    std::string text = JsonWriter::write(value);
    EXPECT_EQ(text.find(' '), std::string::npos);
    // 1e300 has to be written out digit by digit and still parse to the same double.
    EXPECT_EQ(text.find("e+"), std::string::npos);
    EXPECT_EQ(json::parse(text), value);
    EXPECT_EQ(JsonWriter::write(json::parse(R"({"k": [], "o": {}})")), R"({"k":[],"o":{}})");
}
