#pragma once

#include <functional>
#include <string>

// What the game hears from the advertising service; any field may be left empty.
struct AdsListener {
    std::function<void(bool)> availabilityChanged;
    std::function<void()> opened;
    std::function<void()> started;
    std::function<void()> ended;
    std::function<void()> closed;
    std::function<void()> rewarded;
    // A JSON text with "error_code" and "error_description".
    std::function<void(const std::string&)> showFailed;
};
