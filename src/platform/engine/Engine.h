#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>

#include "platform/RunOptions.h"
#include "platform/engine/Bitmap.h"
#include "platform/engine/FontRegistry.h"
#include "platform/engine/FramePacer.h"
#include "platform/engine/Juggler.h"
#include "platform/engine/KeyboardEvent.h"
#include "platform/engine/Stage.h"
#include "platform/engine/TouchProcessor.h"

class InputPump;
class Renderer;

inline constexpr const char* APP_ACTIVATE = "activate";
inline constexpr const char* APP_DEACTIVATE = "deactivate";
inline constexpr const char* APP_EXITING = "exiting";

// The display engine: owns the stage, the renderer (a window, or an
// off-screen surface when headless), the input pump, the font registry,
// the juggler and the fixed 60 Hz frame loop. Main holds the one instance.
class Engine {
public:
    // Thrown when the display cannot be opened.
    class Error : public std::runtime_error {
    public:
        explicit Error(const std::string& message) : std::runtime_error(message) {}
    };

    static constexpr double FRAME_SECONDS = FramePacer::FRAME_SECONDS;

    explicit Engine(const RunOptions& options);
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;
    ~Engine();

    const RunOptions& options() const { return runOptions; }
    bool isHeadless() const { return runOptions.headless; }
    Stage& stage() { return *stagePtr; }
    Juggler& juggler() { return frameJuggler; }
    FontRegistry& fonts() { return fontRegistry; }
    TouchProcessor& touches() { return *touchProcessor; }

    // Puts the root on the stage (replacing the last one); `onFrame` runs
    // once per frame with the passed seconds.
    void setRoot(std::shared_ptr<DisplayObject> root, std::function<void(double)> onFrame);
    const std::shared_ptr<DisplayObject>& root() const { return rootPtr; }
    // Sees every key event before the stage; stopping its propagation keeps
    // it from the stage, preventing its default keeps the back key from quitting.
    void setKeyInterceptor(std::function<void(KeyboardEvent&)> fn) { keyInterceptor = std::move(fn); }
    // Receives APP_ACTIVATE, APP_DEACTIVATE and APP_EXITING.
    void setAppEventHandler(std::function<void(const std::string&)> fn) { appHandler = std::move(fn); }

    // The windowed loop: 60 frames a second, never faster, until quit or
    // the options' frame limit. Returns the exit code.
    int run();
    // One frame of simulation (juggler, then the frame handler); no drawing.
    void advanceFrame();
    // Handles pending window and input events.
    void pumpEvents();
    // Draws the stage and shows it.
    void render();
    // Draws the stage and returns the picture at screen size.
    Bitmap capture();
    // Throws AssetError when the file cannot be written.
    void saveScreenshot(const std::string& path);

    // Input in the same path as the devices use (interceptor, default, stage).
    void sendKey(uint32_t keyCode, bool down, bool repeat = false);
    void sendWheel(double delta);
    // A new physical screen size: re-applies the sizing rule.
    void resizeScreen(int width, int height);
    void setDeviceModel(const std::string& model);
    int screenWidth() const { return physicalWidth; }
    int screenHeight() const { return physicalHeight; }
    void sendAppEvent(const std::string& type);

    // A stopped engine runs no frames (the app is in the background).
    void setStopped(bool value) { stopped = value; }
    bool isStopped() const { return stopped; }

    uint64_t frameCount() const { return frames; }
    void quit() { quitting = true; }
    bool quitRequested() const { return quitting; }

private:
    void applySizing();
    // Runs `due` frames of the windowed loop; true when one ran.
    bool runDue(int due);

    RunOptions runOptions;
    FontRegistry fontRegistry;
    Juggler frameJuggler;
    FramePacer pacer;
    std::shared_ptr<Stage> stagePtr;
    std::unique_ptr<TouchProcessor> touchProcessor;
    std::unique_ptr<Renderer> renderer;
    std::unique_ptr<InputPump> inputPump;
    std::shared_ptr<DisplayObject> rootPtr;
    std::function<void(double)> frameHandler;
    std::function<void(KeyboardEvent&)> keyInterceptor;
    std::function<void(const std::string&)> appHandler;
    std::string deviceModel;
    int physicalWidth = 0;
    int physicalHeight = 0;
    uint64_t frames = 0;
    bool quitting = false;
    bool stopped = false;
    bool shiftHeld = false;
    bool ctrlHeld = false;
};
