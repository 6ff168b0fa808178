#pragma once

#include <memory>
#include <string>

#include "platform/PlatformOptions.h"

class Ads;
class Analytics;
class AnalyticsGate;
class AppRuntime;
class Backend;
class Browser;
class Clock;
class DeviceInfo;
class Log;
class RatingPrompt;
class SaveFolderLock;
class SoundDevice;
class Storage;
class TestClock;
class WebView;

// The set of device services the game talks to, built once from the run options and owned
// for the whole run (by Main, or by a test). Game code receives the Platform& and reaches
// every service through it.
class Platform {
public:
    static constexpr const char* LOG_FILE = "quillmere.log";
    static constexpr const char* ANALYTICS_FILE = "analytics.log";
    static constexpr const char* BACKEND_FILE = "backend.sqlite";
    // The storage record that may name a back-end server (its address as text).
    static constexpr const char* BACKEND_SETTING = "backend";

    // Throws std::runtime_error when the save folder cannot be made, and SaveFolderLock::Busy
    // when another game runs from it (then no file of the folder was touched).
    explicit Platform(const PlatformOptions& options);
    ~Platform();
    Platform(const Platform&) = delete;
    Platform& operator=(const Platform&) = delete;

    const std::string& saveDir() const { return saveFolder; }
    bool headless() const { return options.headless; }

    Storage& storage() { return *storageService; }
    SoundDevice& sound() { return *soundService; }
    Clock& clock() { return *clockService; }
    // The clock when the options asked for a test clock, else null.
    TestClock* testClock() { return testClockService; }
    AppRuntime& runtime() { return *runtimeService; }
    Browser& browser() { return *browserService; }
    Analytics& analytics();
    // The same tracker, with the consent gate's own controls.
    AnalyticsGate& analyticsGate() { return *analyticsService; }
    DeviceInfo& device() { return *deviceService; }
    RatingPrompt& rating() { return *ratingService; }
    Backend& backend() { return *backendService; }
    Ads& ads() { return *adsService; }
    WebView& webView() { return *webViewService; }
    Log& log() { return *logService; }

    // Delivers what arrived since the last frame, in this order: sound timers, back-end
    // answers, advertising reports, web-view reports. Called by the frame loop between frames.
    void poll();

    // The save folder when no --save-dir is given.
    static std::string defaultSaveDir();

private:
    static std::string prepareSaveDir(const std::string& requested);
    void buildSound();
    void buildDeviceServices();
    void buildOtherServices();
    // The back-end server to play on, from the options or the setting; empty: none.
    std::string serverUrl();

    PlatformOptions options;
    std::string saveFolder;
    std::unique_ptr<SaveFolderLock> folderLock;
    std::unique_ptr<Clock> clockService;
    TestClock* testClockService = nullptr;
    std::unique_ptr<Log> logService;
    std::unique_ptr<Storage> storageService;
    std::unique_ptr<DeviceInfo> deviceService;
    std::unique_ptr<AppRuntime> runtimeService;
    std::unique_ptr<SoundDevice> soundService;
    std::unique_ptr<Browser> browserService;
    std::unique_ptr<AnalyticsGate> analyticsService;
    std::unique_ptr<RatingPrompt> ratingService;
    std::unique_ptr<Backend> backendService;
    std::unique_ptr<Ads> adsService;
    std::unique_ptr<WebView> webViewService;
};
