/*
 * Pins which addresses may go to a browser and what happens to the others. A table is run through
 * the static check Browser::isWebAddress. A RecordingBrowser then shows the same kind of choice
 * through open(): a refused address gives false, is kept apart from the opened ones and leaves a
 * line in the log.
 */
#include <gtest/gtest.h>

#include "platform/browser/Browser.h"
#include "platform/browser/RecordingBrowser.h"
#include "platform/runtime/Log.h"
#include "support/ScratchFolder.h"

TEST(Browser, onlyPlainHttpAndHttpsAddressesAreWebAddresses) {
    struct Case {
        std::string address;
        bool allowed;
    } cases[] = {
        {"https://example.com/privacy", true},
        {"http://example.com", true},
        {"HTTPS://Example.com/a?b=c#d", true},
        {"https://example.com/a%20b", true},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"ftp://example.com", false},
        {"mailto:someone@example.com", false},
        {"--help", false},
        {"https://", false},
        {"https:///path", false},
        {"https://example.com/a b", false},
        {"https://example.com/\n--x", false},
        {" https://example.com", false},
        {"example.com", false},
        {"", false},
        {"https://example.com/" + std::string(2100, 'a'), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.address);
        EXPECT_EQ(Browser::isWebAddress(c.address), c.allowed);
    }
}

TEST(RecordingBrowser, recordsOpenedAddressesAndRefusesAndLogsTheRest) {
    ScratchFolder folder;
    {
        // The browser keeps a pointer to the log, so the log is declared first and outlives it;
        // both end before the file is read.
        Log log(folder.file("quillmere.log"), false);
        RecordingBrowser browser(&log);
        EXPECT_TRUE(browser.open("https://example.com/store"));
        EXPECT_FALSE(browser.open("file:///etc/passwd"));
        EXPECT_FALSE(browser.open("; rm -rf ~"));
        EXPECT_EQ(browser.opened, (std::vector<std::string>{"https://example.com/store"}));
        EXPECT_EQ(browser.refused, (std::vector<std::string>{"file:///etc/passwd", "; rm -rf ~"}));
    }
    std::string logged = ScratchFolder::read(folder.file("quillmere.log"));
    EXPECT_NE(logged.find("BROWSER: refused to open \"file:///etc/passwd\""), std::string::npos);
}
