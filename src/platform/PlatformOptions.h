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
    // Tests: the scripted back end keeps its store in this file instead of in memory.
    std::string scriptedBackendFile;
    // Frames each back-end answer waits past the next frame (0: answered between this frame
    // and the next).
    int backendLatency = 0;
    // The back end answers "service unavailable" to every request.
    bool backendOffline = false;
    // The back-end server's address; empty: the save folder's "backend" setting, else the
    // embedded back end.
    std::string backendUrl;
    // Maintenance: clears this statistic of every player at start-up and raises its version.
    std::string resetStatistic;
    // Tests: a TestClock starting at this time instead of the real clock.
    std::optional<int64_t> testClockStartMs;
};
