/*
 * Chooses and builds one implementation of each device service from the run options, then polls
 * four of them between frames. The constructor works in a fixed order: save folder, folder lock,
 * clock, log, storage, then the services that take those by reference. A server address leads to
 * the HTTP back end, otherwise an embedded or scripted one is used. Headless runs get substitutes
 * for sound, runtime, browser, ads and web view.
 */
#include "platform/Platform.h"

#include <SDL.h>

#include <filesystem>
#include <stdexcept>

#include "platform/ads/DesktopAds.h"
#include "platform/ads/ScriptedAds.h"
#include "platform/analytics/AnalyticsGate.h"
#include "platform/analytics/FileAnalytics.h"
#include "platform/backend/EmbeddedBackend.h"
#include "platform/backend/HttpBackend.h"
#include "platform/backend/ScriptedBackend.h"
#include "platform/browser/DesktopBrowser.h"
#include "platform/browser/RecordingBrowser.h"
#include "platform/clock/SystemClock.h"
#include "platform/clock/TestClock.h"
#include "platform/device/StoredDeviceInfo.h"
#include "platform/rating/LogRatingPrompt.h"
#include "platform/runtime/DesktopRuntime.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/NullRuntime.h"
#include "platform/sound/NullSoundDevice.h"
#include "platform/sound/SdlSoundDevice.h"
#include "platform/storage/FileStorage.h"
#include "platform/storage/SaveFolderLock.h"
#include "platform/webview/DesktopWebView.h"
#include "platform/webview/ScriptedWebView.h"

// The initialisers run in the header's field order, so the lock is taken on a folder that exists
// and before the log or storage opens a file there. Fields are destroyed in reverse, which
// releases the lock only after the services are gone. Moving these fields in the header would
// change both.
Platform::Platform(const PlatformOptions& options)
    : options(options),
      saveFolder(prepareSaveDir(options.saveDir)),
      folderLock(std::make_unique<SaveFolderLock>(saveFolder)) {
    // The parameter hides the field of the same name, hence `this->`. The default goes into the
    // stored copy, which buildSound reads later.
    if (this->options.assetDir.empty()) this->options.assetDir = QUILLMERE_ASSET_DIR;
    if (options.testClockStartMs) {
        auto test = std::make_unique<TestClock>(*options.testClockStartMs);
        // The plain pointer is taken before ownership moves to clockService; it lets testClock()
        // offer the TestClock type without a cast.
        testClockService = test.get();
        clockService = std::move(test);
    } else {
        clockService = std::make_unique<SystemClock>();
    }
    logService = std::make_unique<Log>(saveFolder + "/" + LOG_FILE, options.logToStderr);
    auto files = std::make_unique<FileStorage>(saveFolder, *logService);
    // Only this game writes here: what a killed one left half-written goes.
    files->removeStaleTemps();
    storageService = std::move(files);
    // Needs the log, clock and storage from above: serverUrl reads a setting from storage and may
    // write to the log.
    buildDeviceServices();
    buildSound();
}

// Defined here because the service classes are only forward-declared in the header.
Platform::~Platform() = default;

// Not inline in the header, because turning AnalyticsGate into Analytics needs the full class.
Analytics& Platform::analytics() {
    return *analyticsService;
}

// A scripted back end wins over any address, then comes the option, then the stored setting. The
// option is returned unchecked, since RunOptions::parse has already checked a --backend value,
// while a refused setting is logged and ignored so that the game still starts.
std::string Platform::serverUrl() {
    if (options.scriptedBackend) return std::string();
    if (!options.backendUrl.empty()) return options.backendUrl;
    nlohmann::json setting = storageService->read(BACKEND_SETTING);
    if (setting.is_null()) return std::string();
    // A setting that is not text becomes an empty address, which leads to the embedded back end
    // whether or not refuseUrl objects.
    std::string url = setting.is_string() ? setting.get<std::string>() : std::string();
    if (auto wrong = HttpBackend::refuseUrl(url)) {
        logService->line(std::string("BACKEND: the setting \"") + BACKEND_SETTING +
                         "\" is no server address (" + *wrong + "); playing on the embedded back end");
        return std::string();
    }
    return url;
}

void Platform::buildDeviceServices() {
    Log& log = *logService;
    if (std::string url = serverUrl(); !url.empty()) {
        // The server keeps the accounts: the device id has no second copy here.
        backendService = std::make_unique<HttpBackend>(url, saveFolder, log);
        deviceService = std::make_unique<StoredDeviceInfo>(*storageService, nullptr, log);
        buildOtherServices();
        // The latency, offline and statistic-reset options below apply only to the embedded and
        // scripted back ends, so this path passes them by.
        return;
    }
    // The back-end store keeps the second copy of the device id, so it comes first.
    std::unique_ptr<EmbeddedBackend> embedded;
    if (options.scriptedBackend) {
        // ":memory:" is SQLite's name for a database that lives only in memory, so nothing of it
        // outlasts the run.
        std::string file = options.scriptedBackendFile.empty() ? ":memory:" : options.scriptedBackendFile;
        embedded = std::make_unique<ScriptedBackend>(*clockService, log, file);
    } else {
        embedded = std::make_unique<EmbeddedBackend>(saveFolder + "/" + BACKEND_FILE, *clockService, log);
    }
    embedded->setLatency(options.backendLatency);
    embedded->setOffline(options.backendOffline);
    if (!options.resetStatistic.empty() && embedded->resetStatistic(options.resetStatistic))
        log.line("BACKEND: the statistic " + options.resetStatistic + " was reset");
    // The device info gets a plain pointer to the back end, so this must come before the move
    // below empties `embedded`. The object itself stays where it is.
    deviceService = std::make_unique<StoredDeviceInfo>(*storageService, embedded.get(), log);
    backendService = std::move(embedded);
    buildOtherServices();
}

void Platform::buildOtherServices() {
    Log& log = *logService;
    // The file tracker is owned by the gate, so the game reaches it only through the gate.
    analyticsService = std::make_unique<AnalyticsGate>(
        std::make_unique<FileAnalytics>(saveFolder + "/" + ANALYTICS_FILE, *clockService, log));
    ratingService = std::make_unique<LogRatingPrompt>(log);
    if (options.headless) {
        runtimeService = std::make_unique<NullRuntime>(options.deviceModel);
        browserService = std::make_unique<RecordingBrowser>(&log);
        adsService = std::make_unique<ScriptedAds>();
        webViewService = std::make_unique<ScriptedWebView>(false);
    } else {
        runtimeService = std::make_unique<DesktopRuntime>(options.deviceModel);
        browserService = std::make_unique<DesktopBrowser>(log);
        adsService = std::make_unique<DesktopAds>(log);
        webViewService = std::make_unique<DesktopWebView>(log);
    }
}

void Platform::buildSound() {
    if (!options.headless) {
        std::string error;
        soundService = SdlSoundDevice::open(*clockService, options.assetDir, *logService, error);
        if (soundService) return;
        logService->line("SOUND: no audio device (" + error + "); playing on without sound");
    }
    // Reached in headless runs and when the audio device fails to open, so soundService is set on
    // every path and a missing device does not end the run.
    soundService = std::make_unique<NullSoundDevice>(*clockService, options.assetDir);
}

// No null checks are needed, because each path through the constructor sets all four services.
void Platform::poll() {
    soundService->poll();
    backendService->poll();
    adsService->poll();
    webViewService->poll();
}

std::string Platform::defaultSaveDir() {
    char* path = SDL_GetPrefPath("quillmere", "quillmere2");
    if (!path) throw std::runtime_error(std::string("cannot find the user's save folder: ") + SDL_GetError());
    std::string folder = path;
    // SDL allocated the path, so it is released with SDL_free once copied. Trailing slashes then
    // go, because file names are appended as "/" plus name; a lone "/" is kept.
    SDL_free(path);
    while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
    return folder;
}

// Static, because it runs in the constructor's initialiser list before most fields exist.
std::string Platform::prepareSaveDir(const std::string& requested) {
    if (requested.empty()) return defaultSaveDir();
    std::error_code error;
    std::filesystem::create_directories(requested, error);
    // An existing folder is no error for create_directories, so success is judged by the error
    // code together with a check that the path really is a folder.
    if (error || !std::filesystem::is_directory(requested))
        throw std::runtime_error("cannot make the save folder " + requested +
                                 (error ? ": " + error.message() : ": not a folder"));
    return requested;
}
