/*
 * Answers requests to show a view or a page with a log line and does nothing else.
 */
#include "platform/webview/DesktopWebView.h"

#include "platform/runtime/Log.h"

void DesktopWebView::show(int, int, int, int, bool) {
    log.line("WEBVIEW: no web view on this platform");
}

void DesktopWebView::loadHtml(const std::string& html) {
    log.line("WEBVIEW: page of " + std::to_string(html.size()) + " characters not shown");
}
