#pragma once

#include "platform/webview/WebView.h"

// The web view of headless runs and tests: it keeps the page and rectangle it was given,
// and the test makes the page report address changes and script messages, which reach the
// listener at the next poll() while the view is showing.
class ScriptedWebView : public WebView {
public:
    explicit ScriptedWebView(bool supported = true) : supported(supported) {}
    bool isSupported() const override { return supported; }
    void show(int x, int y, int width, int height, bool autoScale) override;
    void loadHtml(const std::string& html) override { this->html = html; }
    void dispose() override;
    bool isShowing() const override { return showing; }

    void triggerAddressChange(const std::string& address);
    void triggerScriptMessage(const std::string& message);

    bool supported;
    bool showing = false;
    bool autoScale = false;
    int x = 0, y = 0, width = 0, height = 0;
    std::string html;
};
