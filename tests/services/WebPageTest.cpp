/*
 * Checks WebPage's static helpers against literal results, with no page shown: the margin picked
 * from a viewport, the filter on addresses a page reports through, and the encoding of values put
 * into an address or into markup.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "services/WebPage.h"

TEST(WebPage, theStripAboveAPageFollowsTheViewport) {
    struct Case {
        int width, height, margin;
    };
    // Both sides must reach a step: 1280x1920 gives 128, one row less gives 96, and 959x2000 stays
    // at 64 despite its height.
    const Case cases[] = {{1280, 1920, 128}, {1280, 1919, 96}, {960, 1440, 96}, {959, 2000, 64},
                          {640, 960, 64},    {640, 959, 32},   {320, 480, 32}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        EXPECT_EQ(WebPage::topMargin(c.width, c.height), c.margin);
    }
}

TEST(WebPage, onlyTheBridgesTwoReportsCount) {
    std::string prefix = WebPage::BRIDGE_PREFIX;
    EXPECT_EQ(WebPage::bridgeReport(prefix + "play"), "play");
    EXPECT_EQ(WebPage::bridgeReport(prefix + "link"), "link");
    for (const std::string& other : std::vector<std::string>{
             prefix + "play2", prefix, "https://x.example.com/play", "play", "x" + prefix + "link"}) {
        SCOPED_TRACE(other);
        EXPECT_EQ(WebPage::bridgeReport(other), "");
    }
}

TEST(WebPage, addressValuesAreEncodedAndPageTextEscaped) {
    // The last two bytes are one UTF-8 character; each byte gets its own escape, %C3 and %A9.
    EXPECT_EQ(WebPage::urlEncode("aZ09-_.~ /&=?#%\xc3\xa9"), "aZ09-_.~%20%2F%26%3D%3F%23%25%C3%A9");
    EXPECT_EQ(WebPage::offerwallAddress("https://w.example.com", "4827", "p&1", "g=2"),
              "https://w.example.com/v1/wall?appid=4827&playerid=p%261&gaid=g%3D2");
    std::string page = WebPage::housePage("\"><script>x</script>", "https://v.example.com/p.js");
    EXPECT_EQ(page.find("<script>x"), std::string::npos);
    EXPECT_NE(page.find("&quot;&gt;&lt;script&gt;x"), std::string::npos);
    EXPECT_NE(page.find(WebPage::BRIDGE_PREFIX), std::string::npos);
}
