/*
 * Starts xdg-open for an accepted address without waiting for it, and keeps the process id so that
 * a later open or the destructor can collect the ended child.
 */
#include "platform/browser/DesktopBrowser.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cstring>

#include "platform/SafeName.h"
#include "platform/runtime/Log.h"

extern char** environ;

DesktopBrowser::DesktopBrowser(Log& log) : log(log) {}

DesktopBrowser::~DesktopBrowser() {
    reap();
}

bool DesktopBrowser::open(const std::string& address) {
    reap();
    if (!isWebAddress(address)) {
        log.line("BROWSER: refused to open \"" + SafeName::printable(address) + "\"");
        return false;
    }
    std::string program = "xdg-open";
    std::string argument = address;
    char* argv[] = {program.data(), argument.data(), nullptr};
    pid_t pid = 0;
    // posix_spawnp returns the error number itself, hence strerror(result) and not errno.
    int result = posix_spawnp(&pid, "xdg-open", nullptr, nullptr, argv, environ);
    if (result != 0) {
        log.line(std::string("BROWSER: cannot start xdg-open: ") + std::strerror(result));
        return false;
    }
    children.push_back(pid);
    return true;
}

void DesktopBrowser::reap() {
    // waitpid gives 0 while a child still runs, so it stays listed; ended children, and ids that
    // fail with -1, are dropped without blocking.
    std::erase_if(children, [](pid_t pid) { return waitpid(pid, nullptr, WNOHANG) != 0; });
}
