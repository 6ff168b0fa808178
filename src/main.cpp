#include "frame/Main.h"

#include <cstdio>
#include <exception>
#include <iostream>

#include "frame/DataValidator.h"
#include "frame/Game.h"
#include "platform/Platform.h"
#include "platform/RunOptions.h"
#include "platform/demo/DemoScene.h"
#include "platform/engine/Engine.h"
#include "platform/engine/HeadlessRunner.h"
#include "world/FloorViewer.h"

namespace {

// Lays one floor for a person to look at and saves its picture.
int showFloor(Game& game, Engine& engine, const RunOptions& options) {
    if (!FloorViewer::show(game, options.showFloorDungeon, options.showFloorNumber)) {
        std::fprintf(stderr, "quillmere: no dungeon \"%s\"\n", options.showFloorDungeon.c_str());
        return 2;
    }
    HeadlessRunner runner(engine);
    runner.saveScreenshot(options.screenshotPath.empty() ? "floor.png" : options.screenshotPath);
    return 0;
}

// Runs the engine's loop (or the headless runner) until it stops; returns the exit code.
int runLoop(Engine& engine, const RunOptions& options) {
    if (options.headless) return HeadlessRunner(engine).runWithOptions(options);
    return engine.run();
}

// The engine's demo scene as the root, with no game and no device services.
int runDemo(Engine& engine, const RunOptions& options) {
    DemoScene demo(engine);
    engine.setRoot(demo.root(), [&demo](double seconds) { demo.frame(seconds); });
    return runLoop(engine, options);
}

}  // namespace

// Entry: reads the command line, checks the game's data (a problem stops the game before
// anything opens), opens the engine (a window, or none when headless) so that a missing
// display is said first, builds the device services, creates the game as the root, and
// runs the frame loop.
int main(int argc, char** argv) {
    RunOptions options;
    try {
        options = RunOptions::parse(argc, argv);
    } catch (const RunOptions::Error& e) {
        std::fprintf(stderr, "quillmere: %s (see --help)\n", e.what());
        return 2;
    }
    if (options.showHelp) {
        std::fputs(RunOptions::helpText(argv[0]).c_str(), stdout);
        return 0;
    }
    if (options.showVersion) {
        std::puts(RunOptions::versionText().c_str());
        return 0;
    }
    if (!options.demo)
        if (int code = DataValidator::startUpCheck(QUILLMERE_DATA_DIR, std::cerr)) return code;
    try {
        Engine engine(options);
        if (options.demo) return runDemo(engine, options);
        PlatformOptions platformOptions;
        platformOptions.saveDir = options.saveDir;
        platformOptions.headless = options.headless;
        platformOptions.deviceModel = options.deviceModel;
        Platform platform(platformOptions);
        Main app(platform, engine);
        if (!options.showFloorDungeon.empty()) return showFloor(*app.game, engine, options);
        if (options.headless) return runLoop(engine, options);
        return app.run([&engine] { return engine.run(); });
    } catch (const Engine::Error& e) {
        std::fprintf(
            stderr,
            "quillmere: %s; run headless instead, e.g. %s --headless --frames 600 --screenshot out.png\n",
            e.what(), argv[0]);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "quillmere: %s\n", e.what());
    }
    return 1;
}
