/*
 * Checks the web view that tests drive by hand, and the desktop one that shows nothing. Triggered
 * reports wait in the view until poll hands them to the listener, in the order they came; those
 * made before show or still waiting at dispose are lost.
 */
#include <gtest/gtest.h>

#include "platform/runtime/Log.h"
#include "platform/webview/DesktopWebView.h"
#include "platform/webview/ScriptedWebView.h"

TEST(ScriptedWebView, keepsThePageAndDeliversReportsFromPollWhileShowing) {
    ScriptedWebView view;
    std::vector<std::string> heard;
    // The first callback hears address changes, the second script messages.
    view.setListener({[&](const std::string& address) { heard.push_back("address " + address); },
                      [&](const std::string& message) { heard.push_back("message " + message); }});
    view.triggerScriptMessage("before show");
    view.show(0, 64, 640, 896, false);
    view.loadHtml("<html><body>video</body></html>");
    EXPECT_TRUE(view.isShowing());
    EXPECT_EQ(view.y, 64);
    EXPECT_EQ(view.html, "<html><body>video</body></html>");
    view.triggerAddressChange("bridge:play");
    view.triggerScriptMessage("link");
    // Still empty, because a trigger must not call the listener by itself.
    EXPECT_TRUE(heard.empty());
    view.poll();
    EXPECT_EQ(heard, (std::vector<std::string>{"address bridge:play", "message link"}));

    view.triggerScriptMessage("after dispose");
    // Disposed before the next poll, so the waiting message has no page left to speak for.
    view.dispose();
    view.poll();
    EXPECT_EQ(heard.size(), 2u) << "reports of a disposed view are dropped";
    EXPECT_FALSE(view.isShowing());
}

TEST(DesktopWebView, isNotSupportedAndNeverShows) {
    Log log("", false);
    DesktopWebView view(log);
    // Showing an unsupported view must be harmless, so callers need not ask first.
    view.show(0, 0, 10, 10, false);
    EXPECT_FALSE(view.isSupported());
    EXPECT_FALSE(view.isShowing());
}
