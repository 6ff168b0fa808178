/*
 * Checks that analytics calls become JSON lines stamped with the clock's time and added to
 * whatever the file already holds.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sstream>

#include "platform/analytics/FileAnalytics.h"
#include "platform/clock/TestClock.h"
#include "platform/runtime/Log.h"
#include "support/ScratchFolder.h"

using nlohmann::json;

TEST(FileAnalytics, appendsOneJsonLinePerCall) {
    ScratchFolder folder;
    TestClock clock(1000);
    Log log("", false);
    std::string path = folder.file("analytics.log");
    // Written before the analytics object exists, so opening the file in a truncating mode would
    // lose this row.
    ScratchFolder::write(path, "{\"earlier\":true}\n");
    FileAnalytics analytics(path, clock, log);
    analytics.init("prop-41058226-3");
    analytics.pageView("/play");
    clock.advance(5);
    // The line break must be escaped in the file; written raw, it would split this record over two
    // lines and parse would throw.
    analytics.event("GAME_ERROR_PC", "a \"quoted\"\nmessage", "0.99");
    analytics.event("BAD", std::string("\xff\xfe", 2), "");

    std::istringstream lines(ScratchFolder::read(path));
    std::vector<json> rows;
    for (std::string line; std::getline(lines, line);) rows.push_back(json::parse(line));
    // The earlier line plus three calls; init writes no row.
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(rows[0], (json{{"earlier", true}}));
    EXPECT_EQ(
        rows[1],
        (json{{"time", 1000}, {"type", "pageView"}, {"property", "prop-41058226-3"}, {"page", "/play"}}));
    EXPECT_EQ(rows[2]["time"], 1005);
    EXPECT_EQ(rows[2]["category"], "GAME_ERROR_PC");
    EXPECT_EQ(rows[2]["action"], "a \"quoted\"\nmessage");
    EXPECT_EQ(rows[2]["label"], "0.99");
    EXPECT_EQ(rows[3]["category"], "BAD") << "text that is not UTF-8 is still recorded";
}
