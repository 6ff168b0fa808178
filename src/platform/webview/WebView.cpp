/*
 * Queues page reports as callbacks that hold their own copy of the text and look up the listener
 * only when they run.
 */
#include "platform/webview/WebView.h"

void WebView::postAddressChange(const std::string& address) {
    queue.post([this, address] {
        if (listener.addressChanged) listener.addressChanged(address);
    });
}

void WebView::postScriptMessage(const std::string& message) {
    queue.post([this, message] {
        if (listener.scriptMessage) listener.scriptMessage(message);
    });
}
