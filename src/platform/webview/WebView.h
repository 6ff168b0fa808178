#pragma once

#include <string>

#include "platform/CallbackQueue.h"
#include "platform/webview/WebViewListener.h"

// A native web view over part of the screen that shows an HTML page given as text and
// reports the page's address changes and script messages; it never navigates away from
// the page. Reports reach the listener only from poll(), between frames. Owned by Platform.
class WebView {
public:
    virtual ~WebView() = default;
    virtual bool isSupported() const = 0;
    // Opens the view over a rectangle of the window in physical pixels.
    virtual void show(int x, int y, int width, int height, bool autoScale) = 0;
    virtual void loadHtml(const std::string& html) = 0;
    // Closes the view; reports not yet delivered are dropped.
    virtual void dispose() = 0;
    virtual bool isShowing() const = 0;

    void setListener(WebViewListener newListener) { listener = std::move(newListener); }
    void poll() { queue.deliver(); }

protected:
    void postAddressChange(const std::string& address);
    void postScriptMessage(const std::string& message);
    void dropReports() { queue.clear(); }

private:
    WebViewListener listener;
    CallbackQueue queue;
};
