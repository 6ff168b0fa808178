/*
 * Runs the display engine: it brings up SDL, builds the stage and what hangs on it, and drives
 * frames, input and drawing. run() loops over pumpEvents(), the pacer and runDue(), drawing once
 * for however many frames were due, while other callers may step with advanceFrame() and draw with
 * capture(). Keys, wheel turns and screen sizes enter through sendKey(), sendWheel() and
 * resizeScreen(), which work on the one shared stage. Changes of screen size or device model end
 * in applySizing(), which lays the stage out again.
 */
#include "platform/engine/Engine.h"

#include <SDL.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "platform/engine/Renderer.h"
#include "platform/input/InputPump.h"

namespace {

// SDL falls back to an invisible driver when no display answers; a window
// there would run unseen, so that counts as no display unless asked for.
bool hasVisibleDisplay() {
    const char* driver = SDL_GetCurrentVideoDriver();
    // A null driver means SDL's video part is not running. An invisible one passes only when
    // SDL_VIDEODRIVER is set in the environment.
    if (!driver) return false;
    bool invisible = std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0;
    return !invisible || std::getenv("SDL_VIDEODRIVER") != nullptr;
}

// Without a Wayland session only X11 can show a window here. Asking SDL for just that keeps
// the other drivers' probes, and the console noise they make, out of a run with no display.
void chooseWindowDriver() {
#if defined(__linux__)
    if (std::getenv("SDL_VIDEODRIVER") || std::getenv("WAYLAND_DISPLAY")) return;
    // Thrown before SDL is started, so there is nothing to shut down here.
    if (!std::getenv("DISPLAY"))
        throw Engine::Error("no display available (neither DISPLAY nor WAYLAND_DISPLAY is set)");
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11");
#endif
}

}  // namespace

Engine::Engine(const RunOptions& options) : runOptions(options), deviceModel(options.deviceModel) {
    // Driver hints count only when they are set before SDL's video and audio parts start.
    if (options.headless) {
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
        SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
    } else {
        chooseWindowDriver();
    }
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        throw Error(std::string("no display available (") + SDL_GetError() + ")");
    }
    // A constructor that throws never gets its destructor run, so this path and the catch below
    // shut SDL down themselves.
    if (!options.headless && !hasVisibleDisplay()) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        throw Error("no display available");
    }
    physicalWidth = std::max(1, options.windowWidth);
    physicalHeight = std::max(1, options.windowHeight);
    try {
        renderer = options.headless ? Renderer::createOffscreen(physicalWidth, physicalHeight)
                                    : Renderer::createWindow(physicalWidth, physicalHeight, "Quillmere 2");
    } catch (...) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        throw;
    }
    // The renderer's real output size replaces the wished one, so that the stage is laid out for
    // the pixels there are.
    physicalWidth = renderer->outputWidth();
    physicalHeight = renderer->outputHeight();
    stagePtr = std::make_shared<Stage>(physicalWidth, physicalHeight);
    touchProcessor = std::make_unique<TouchProcessor>(*stagePtr);
    inputPump = std::make_unique<InputPump>(*this);
    stagePtr->fonts = &fontRegistry;
    applySizing();
}

// The renderer and the input pump are let go by hand because members are destroyed only after this
// body, when SDL has already been shut down. The stage is shared and may outlive the engine, so
// its pointer to the engine's font registry is cleared.
Engine::~Engine() {
    if (rootPtr) stagePtr->removeChild(rootPtr.get());
    stagePtr->fonts = nullptr;
    inputPump.reset();
    renderer.reset();
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

void Engine::setRoot(std::shared_ptr<DisplayObject> root, std::function<void(double)> onFrame) {
    if (rootPtr) stagePtr->removeChild(rootPtr.get());
    rootPtr = std::move(root);
    frameHandler = std::move(onFrame);
    if (rootPtr) stagePtr->addChildAt(rootPtr, 0);
}

void Engine::advanceFrame() {
    // Counted first, so the handler of the very first frame already reads a frameCount() of 1. The
    // handler runs before the juggler moves on.
    ++frames;
    if (frameHandler) frameHandler(FRAME_SECONDS);
    frameJuggler.advanceTime(FRAME_SECONDS);
}

bool Engine::runDue(int due) {
    bool ran = false;
    // While stopped, due frames are dropped rather than saved up, as the pacer has already taken
    // them off its time. Quitting in one frame also cancels the rest of the batch.
    for (int i = 0; i < due && !quitting && !stopped; ++i) {
        advanceFrame();
        ran = true;
        if (runOptions.frames > 0 && frames >= runOptions.frames) quit();
    }
    return ran;
}

int Engine::run() {
    const double frequency = double(SDL_GetPerformanceFrequency());
    uint64_t last = SDL_GetPerformanceCounter();
    while (!quitting) {
        pumpEvents();
        uint64_t now = SDL_GetPerformanceCounter();
        // With 0.05 seconds passed three frames are due, and they share one drawing.
        int due = pacer.advance(double(now - last) / frequency);
        last = now;
        if (runDue(due)) render();
        double waitMs = pacer.untilNext() * 1000;
        // The wait is cut to whole milliseconds, 16.67 to 16, so the sleep asked for does not go
        // past the next frame; the loop turns without sleeping for the last fraction.
        if (waitMs >= 1) SDL_Delay(Uint32(waitMs));
    }
    sendAppEvent(APP_EXITING);
    return 0;
}

void Engine::pumpEvents() {
    inputPump->pump();
}

void Engine::render() {
    renderer->renderStage(*stagePtr);
    renderer->present();
}

Bitmap Engine::capture() {
    renderer->renderStage(*stagePtr);
    return renderer->readPixels();
}

void Engine::saveScreenshot(const std::string& path) {
    capture().savePng(path);
}

void Engine::sendKey(uint32_t keyCode, bool down, bool repeat) {
    // The held state changes before the event is built, so pressing Shift reports Shift as held
    // and letting go reports it as free.
    if (keyCode == KEY_SHIFT) shiftHeld = down;
    if (keyCode == KEY_CONTROL) ctrlHeld = down;
    touchProcessor->setModifiers(shiftHeld, ctrlHeld);
    KeyboardEvent event(down ? EVENT_KEY_DOWN : EVENT_KEY_UP, keyCode, shiftHeld, ctrlHeld);
    event.repeat = repeat;
    if (keyInterceptor) keyInterceptor(event);
    // Decided before the stage sees the key: only the interceptor can prevent quitting, and
    // stopping propagation alone does not.
    if (keyCode == KEY_BACK && down && !event.isDefaultPrevented()) quit();
    if (event.isPropagationStopped()) return;
    stagePtr->broadcastEvent(event);
}

void Engine::sendWheel(double delta) {
    Event event(EVENT_MOUSE_WHEEL, false, delta);
    stagePtr->broadcastEvent(event);
}

void Engine::resizeScreen(int width, int height) {
    physicalWidth = std::max(1, width);
    physicalHeight = std::max(1, height);
    renderer->resize(physicalWidth, physicalHeight);
    applySizing();
}

void Engine::setDeviceModel(const std::string& model) {
    deviceModel = model;
    applySizing();
}

void Engine::sendAppEvent(const std::string& type) {
    if (appHandler) appHandler(type);
}

void Engine::applySizing() {
    stagePtr->applyLayout(Stage::layoutFor(physicalWidth, physicalHeight, deviceModel));
}
