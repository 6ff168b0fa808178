#pragma once

#include <sys/types.h>

#include <vector>

#include "platform/browser/Browser.h"

class Log;

// Opens addresses with the desktop's xdg-open, started directly (no shell) with the
// address as its one argument. Children are reaped as they end.
class DesktopBrowser : public Browser {
public:
    explicit DesktopBrowser(Log& log);
    ~DesktopBrowser() override;
    bool open(const std::string& address) override;

private:
    void reap();
    Log& log;
    std::vector<pid_t> children;
};
