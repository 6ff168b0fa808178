#pragma once

#include <vector>

#include "platform/browser/Browser.h"

class Log;

// Headless and test browser: keeps the addresses it was asked to open instead of opening
// them, and refuses (and logs, given a log) what the desktop browser refuses.
class RecordingBrowser : public Browser {
public:
    explicit RecordingBrowser(Log* log = nullptr) : log(log) {}
    bool open(const std::string& address) override;

    std::vector<std::string> opened;
    std::vector<std::string> refused;

private:
    Log* log;
};
