#pragma once

#include <cstdint>
#include <optional>
#include <string>

// How Platform builds the services: taken from the command line by Main, or set by tests.
struct PlatformOptions {
    // The save folder; empty means the user's folder from SDL_GetPrefPath.
    std::string saveDir;
    // Headless runs get the null sound device, the scripted ads and web view and the
    // recording browser.
    bool headless = false;
    // Where sound/<name>.wav is found; empty means the build's asset folder.
    std::string assetDir;
    // The device model at the end of the system text (lets the desktop try a phone's safe area).
    std::string deviceModel;
    bool logToStderr = true;
    // Tests: a scripted back end over an in-memory store instead of backend.sqlite.
    bool scriptedBackend = false;
    // Tests: a TestClock starting at this time instead of the real clock.
    std::optional<int64_t> testClockStartMs;
};
