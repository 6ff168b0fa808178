/*
 * Puts a scratch script ahead of the system's own xdg-open on PATH and checks, from what that
 * script received, how DesktopBrowser hands an address over.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <thread>

#include "platform/browser/DesktopBrowser.h"
#include "platform/runtime/Log.h"
#include "support/ScratchFolder.h"

// A stand-in xdg-open on PATH writes down how many arguments it got and the first one.
TEST(DesktopBrowser, passesTheAddressAsOneArgumentWithoutAShell) {
    ScratchFolder folder;
    std::string script = folder.file("xdg-open");
    // The output is written under a .part name and then renamed, so once "out" exists it holds
    // both lines.
    ScratchFolder::write(script,
                         "#!/bin/sh\nprintf '%s\\n%s\\n' \"$#\" \"$1\" > \"$BROWSER_TEST_OUT.part\"\n"
                         "mv \"$BROWSER_TEST_OUT.part\" \"$BROWSER_TEST_OUT\"\n");
    chmod(script.c_str(), 0755);
    // Copied into a string because setenv may invalidate the pointer getenv returned.
    std::string path = std::getenv("PATH") ? std::getenv("PATH") : "";
    setenv("PATH", (folder.path + ":" + path).c_str(), 1);
    setenv("BROWSER_TEST_OUT", folder.file("out").c_str(), 1);

    Log log("", false);
    DesktopBrowser browser(log);
    // A shell would split this at ; & and | or run the parts in $( ) and backquotes.
    std::string address = "https://example.com/a;b&c=$(touch%20x)|`id`";
    EXPECT_FALSE(browser.open("file:///etc/passwd"));
    EXPECT_TRUE(browser.open(address));
    // Waits at most 200 x 10 ms = 2 s, as the script runs in a process of its own.
    for (int i = 0; i < 200 && !std::filesystem::exists(folder.file("out")); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    setenv("PATH", path.c_str(), 1);

    EXPECT_EQ(ScratchFolder::read(folder.file("out")), "1\n" + address + "\n");
}
