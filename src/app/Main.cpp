/*
 * Wires the device services, the engine and the game together, and keeps the run going after an
 * error in a handler. Window events go from the engine through the runtime to onAppEvent, which
 * acts on them only while the game's root is the stage's first child. The constructor registers
 * its listeners before it creates the game, so that root check also covers the time when there is
 * no game yet. run needs the finished object, because it reports errors through game.
 */
#include "app/Main.h"

#include <exception>

#include "app/Director.h"
#include "app/Game.h"
#include "app/SoundManager.h"
#include "base/Settings.h"
#include "platform/Platform.h"
#include "platform/ads/Ads.h"
#include "platform/engine/Container.h"
#include "platform/engine/Engine.h"
#include "platform/rating/RatingPrompt.h"
#include "platform/rating/RatingSettings.h"
#include "platform/runtime/AppRuntime.h"
#include "services/SaveData.h"

Main::Main(Platform& platform, Engine& engine, const std::string& dataFolder)
    : platform(platform), engine(engine) {
    platform.rating().create({Settings::STORE_ID, Settings::RATING_TITLE, Settings::RATING_MESSAGE,
                              Settings::RATING_RATE, Settings::RATING_LATER, Settings::RATING_NEVER, 0, 1,
                              0});
    AppRuntime& runtime = platform.runtime();
    runtime.keepAwake(true);
    // The engine sees the window's focus and close; the runtime tells its listeners.
    engine.setAppEventHandler([&runtime](const std::string& type) {
        if (type == APP_ACTIVATE) runtime.reportActivate();
        if (type == APP_DEACTIVATE) runtime.reportDeactivate();
        if (type == APP_EXITING) runtime.exit();
    });
    runtime.onActivate([this] { onAppEvent(APP_ACTIVATE); });
    runtime.onDeactivate([this] { onAppEvent(APP_DEACTIVATE); });
    runtime.onInvoke([this] { onAppEvent(APP_INVOKE); });
    runtime.onExiting([this] { onAppEvent(APP_EXITING); });
    if (Settings::IS_MOBILE) platform.ads().start(Settings::ADS_APP_KEY);
    game = std::make_unique<Game>(platform, &engine, dataFolder);
    engine.stage().addEventListener("resize", [this](Event&) {
        if (gameIsRoot()) game->resize();
    });
    // Comes after the game is created: onAppEvent drops an invoke while the game is not the root,
    // and the launch would then not reach the rating service.
    runtime.reportInvoke();
}

Main::~Main() = default;

bool Main::gameIsRoot() const {
    // The child count is tested before getChildAt(0), so an empty stage simply gives false.
    return game && engine.stage().numChildren() > 0 && engine.stage().getChildAt(0).get() == game->root.get();
}

void Main::onAppEvent(const std::string& type) {
    if (!gameIsRoot()) return;
    if (type == APP_DEACTIVATE) {
        if (Settings::IS_MOBILE) platform.ads().pause();
        game->pause();
        game->soundManager->stopFix();
        if (Settings::IS_ANDROID) game->engineStopped = true;
    } else if (type == APP_ACTIVATE) {
        if (Settings::IS_MOBILE) platform.ads().resume();
        if (Settings::IS_ANDROID) game->engineStopped = false;
        // Starts the silent channel again that deactivation stopped; nothing in this branch undoes
        // game->pause().
        game->soundManager->playFix();
    } else if (type == APP_INVOKE) {
        platform.rating().launched();
    } else if (type == APP_EXITING) {
        game->director->savedata->saveOnExit();
    }
}

int Main::run(const std::function<int()>& loop) {
    for (;;) {
        try {
            return loop();
        } catch (const Engine::Error&) {
            // Caught ahead of std::exception, so an engine error leaves run instead of being
            // reported and retried.
            throw;
        } catch (const std::exception& error) {
            game->onError(error.what());
        } catch (...) {
            game->onError("unknown error");
        }
        // An error while the loop was ending (the save on exit) does not start it again.
        if (engine.quitRequested()) return 1;
    }
}
