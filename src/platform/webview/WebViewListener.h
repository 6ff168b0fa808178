#pragma once

#include <functional>
#include <string>

// What the game hears from a web view; either field may be left empty.
struct WebViewListener {
    // The page tried to go to another address; the web view never follows it.
    std::function<void(const std::string&)> addressChanged;
    // The page sent a message through its script bridge.
    std::function<void(const std::string&)> scriptMessage;
};
