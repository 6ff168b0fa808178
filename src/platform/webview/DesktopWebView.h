#pragma once

#include "platform/webview/WebView.h"

class Log;

// The desktop has no native web view: it says so, and a page given anyway is only logged.
class DesktopWebView : public WebView {
public:
    explicit DesktopWebView(Log& log) : log(log) {}
    bool isSupported() const override { return false; }
    void show(int x, int y, int width, int height, bool autoScale) override;
    void loadHtml(const std::string& html) override;
    void dispose() override {}
    bool isShowing() const override { return false; }

private:
    Log& log;
};
