/*
 * Builds a whole Platform over a scratch folder and checks which services it picks and what it
 * leaves on disk. The options decide the picks: a headless run gets silent, scripted and recording
 * services and a test clock, while a desktop run falls back to the null sound device when audio
 * cannot start. Back end answers arrive only through poll, and the save folder carries the device
 * id from one Platform to the next.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "platform/Platform.h"
#include "platform/ads/Ads.h"
#include "platform/ads/ScriptedAds.h"
#include "platform/backend/Backend.h"
#include "platform/browser/RecordingBrowser.h"
#include "platform/clock/TestClock.h"
#include "platform/device/DeviceInfo.h"
#include "platform/runtime/AppRuntime.h"
#include "platform/runtime/Log.h"
#include "platform/sound/NullSoundDevice.h"
#include "platform/storage/Storage.h"
#include "platform/webview/WebView.h"
#include "support/ScratchFolder.h"

namespace {

// The log without the line a first run writes when it makes the device id.
std::string logAfterTheDeviceLine(const std::string& path) {
    std::string logged = ScratchFolder::read(path);
    const std::string line = "DEVICE: no device id in the save folder; made a new one";
    // Cuts up to and including the first line break. With no line break, npos + 1 wraps to 0 and
    // nothing is erased.
    if (logged.rfind(line, 0) == 0) logged.erase(0, logged.find('\n') + 1);
    return logged;
}

}  // namespace

TEST(Platform, headlessBuildsTheStandInsAndKeepsEverythingInTheSaveFolder) {
    ScratchFolder folder;
    PlatformOptions options;
    // Neither level of this path has been made here, so the Platform has to create the nested
    // folders itself.
    options.saveDir = folder.file("saves/run1");
    options.headless = true;
    options.logToStderr = false;
    options.deviceModel = "iPhone10,3";
    options.testClockStartMs = 5000;
    std::string deviceId;
    {
        // Lives in its own block so that it is destroyed before the files are looked at and before
        // a second Platform opens the same folder.
        Platform platform(options);
        EXPECT_EQ(platform.saveDir(), options.saveDir);
        EXPECT_NE(dynamic_cast<NullSoundDevice*>(&platform.sound()), nullptr);
        EXPECT_NE(dynamic_cast<ScriptedAds*>(&platform.ads()), nullptr);
        EXPECT_NE(dynamic_cast<RecordingBrowser*>(&platform.browser()), nullptr);
        EXPECT_FALSE(platform.webView().isSupported());
        EXPECT_EQ(platform.runtime().systemText(), "Headless iPhone10,3");
        ASSERT_NE(platform.testClock(), nullptr);
        EXPECT_EQ(platform.clock().nowMs(), 5000);
        deviceId = platform.device().deviceId();

        platform.storage().write("quillmeretest", {{"game", 1}});
        EXPECT_TRUE(platform.storage().flush());
        platform.log().line("hello");

        bool answered = false;
        platform.backend().loginWithDeviceId("4A1F", deviceId, true,
                                             [&](const BackendAnswer& a) { answered = a.ok; });
        // The request alone must not run the callback; the answer comes from the poll below.
        EXPECT_FALSE(answered);
        platform.poll();
        EXPECT_TRUE(answered);
    }
    for (const char* file : {"quillmeretest.json", "device.json", "quillmere.log", "backend.sqlite"}) {
        SCOPED_TRACE(file);
        EXPECT_TRUE(std::filesystem::exists(options.saveDir + "/" + file));
    }
    EXPECT_EQ(logAfterTheDeviceLine(options.saveDir + "/quillmere.log"), "hello\n");
    // A second Platform over the same folder must read the kept id instead of making another.
    EXPECT_EQ(Platform(options).device().deviceId(), deviceId);
}

TEST(Platform, saveFolderThatCannotBeMadeIsAClearError) {
    ScratchFolder folder;
    // A plain file stands where the parent folder would have to be, so creating the folder under
    // it must fail.
    ScratchFolder::write(folder.file("file"), "x");
    PlatformOptions options;
    options.saveDir = folder.file("file/sub");
    options.headless = true;
    options.logToStderr = false;
    try {
        Platform platform(options);
        FAIL() << "no error";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("cannot make the save folder"), std::string::npos);
    }
}

TEST(Platform, desktopWithoutAnAudioDeviceFallsBackToTheNullDeviceWithOneLogLine) {
    const char* before = std::getenv("SDL_AUDIODRIVER");
    // Copied because the setenv below may overwrite or free the text that getenv points to.
    std::string saved = before ? before : "";
    setenv("SDL_AUDIODRIVER", "no-such-audio-driver", 1);
    ScratchFolder folder;
    PlatformOptions options;
    options.saveDir = folder.path;
    options.logToStderr = false;
    {
        Platform platform(options);
        EXPECT_NE(dynamic_cast<NullSoundDevice*>(&platform.sound()), nullptr);
        EXPECT_EQ(platform.sound().play("no-sound", 0, 0, 1), SoundDevice::NO_CHANNEL);
    }
    if (before) {
        setenv("SDL_AUDIODRIVER", saved.c_str(), 1);
    } else {
        // An unset variable differs from an empty one, so it is removed again, leaving later tests
        // the environment they started with.
        unsetenv("SDL_AUDIODRIVER");
    }
    std::string logged = logAfterTheDeviceLine(folder.file("quillmere.log"));
    // The failed play call must add no line of its own, so the log holds one line break.
    EXPECT_EQ(std::count(logged.begin(), logged.end(), '\n'), 1) << logged;
    EXPECT_EQ(logged.rfind("SOUND: no audio device", 0), 0u) << logged;
}
