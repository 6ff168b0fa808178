/*
 * Records what it is given in plain fields and passes triggered reports to the base class's queue,
 * but only while showing; a report triggered before show or after dispose is lost.
 */
#include "platform/webview/ScriptedWebView.h"

void ScriptedWebView::show(int newX, int newY, int newWidth, int newHeight, bool newAutoScale) {
    showing = supported;
    x = newX;
    y = newY;
    width = newWidth;
    height = newHeight;
    autoScale = newAutoScale;
}

void ScriptedWebView::dispose() {
    showing = false;
    html.clear();
    dropReports();
}

void ScriptedWebView::triggerAddressChange(const std::string& address) {
    if (showing) postAddressChange(address);
}

void ScriptedWebView::triggerScriptMessage(const std::string& message) {
    if (showing) postScriptMessage(message);
}
