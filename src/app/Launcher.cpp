/*
 * Turns the command line into one run of the program and an exit code. Help and version are
 * answered first, then the game data is checked unless the demo was asked for, and only then is
 * the engine created. The engine goes either to the demo scene or to the game, which runs in a
 * window, headless or just long enough to save a picture of one floor. Exceptions from that run
 * are caught in one place and become a message and an exit code.
 */
#include "app/Launcher.h"

#include <csignal>
#include <exception>
#include <memory>
#include <new>

#include "app/Director.h"
#include "app/FloorViewer.h"
#include "app/Game.h"
#include "app/Main.h"
#include "base/DataValidator.h"
#include "platform/Platform.h"
#include "platform/RunOptions.h"
#include "platform/demo/DemoScene.h"
#include "platform/engine/Engine.h"
#include "platform/engine/HeadlessRunner.h"
#include "platform/runtime/Log.h"
#include "platform/storage/SaveFolderLock.h"

namespace {

// Lays one floor for a person to look at and saves its picture.
int showFloor(Game& game, Engine& engine, const RunOptions& options, std::ostream& err) {
    if (!FloorViewer::show(game, options.showFloorDungeon, options.showFloorNumber)) {
        err << "quillmere: no dungeon \"" << options.showFloorDungeon << "\"\n";
        return HeadlessRunner::EXIT_BAD_INPUT;
    }
    HeadlessRunner runner(engine);
    // The picture goes to floor.png in the current folder when no path was given. On this path the
    // app's run is never called, so no game loop is started.
    runner.saveScreenshot(options.screenshotPath.empty() ? "floor.png" : options.screenshotPath);
    return 0;
}

// The engine's demo scene as the root, with no game and no device services.
int runDemo(Engine& engine, const RunOptions& options, std::ostream& err) {
    // The frame handler refers to this local object, so the engine may run frames only until this
    // function returns.
    DemoScene demo(engine);
    engine.setRoot(demo.root(), [&demo](double seconds) { demo.frame(seconds); });
    if (!options.headless) return engine.run();
    HeadlessRunner runner(engine);
    runner.prepare(options);
    int code = runner.play();
    if (!runner.failureMessage().empty()) err << "quillmere: " << runner.failureMessage() << "\n";
    return code;
}

// The order of the locals matters, since they are destroyed in reverse: first the app, then the
// hook, the platform and the runner. Log lines written while the app is torn down therefore still
// reach a living runner.
int runGame(Engine& engine, const RunOptions& options, std::ostream& err, bool quietLog) {
    PlatformOptions platformOptions;
    platformOptions.saveDir = options.saveDir;
    platformOptions.headless = options.headless;
    platformOptions.deviceModel = options.deviceModel;
    platformOptions.backendLatency = options.backendLatency;
    platformOptions.backendOffline = options.backendOffline;
    platformOptions.resetStatistic = options.resetStatistic;
    platformOptions.backendUrl = options.backendUrl;
    platformOptions.logToStderr = !quietLog;
    // A script that cannot be played is said before anything is built.
    HeadlessRunner runner(engine);
    // Showing a floor plays no script, so nothing is prepared for it even in a headless run.
    if (options.headless && options.showFloorDungeon.empty()) runner.prepare(options);
    Platform platform(platformOptions);
    platform.log().setListener([&runner](const std::string& line) { runner.noteLogLine(line); });
    // Removes the log listener on every way out, including an exception while the app is being
    // built, because the listener refers to the local runner.
    struct Unhook {
        Log& log;
        ~Unhook() { log.setListener({}); }
    } unhook{platform.log()};
    Main app(platform, engine);
    // Tested before the headless option, so a floor is shown the same way with or without it.
    if (!options.showFloorDungeon.empty()) return showFloor(*app.game, engine, options, err);
    if (!options.headless) return app.run([&engine] { return engine.run(); });
    Launcher::connect(app, runner);
    return Launcher::playHeadless(app, runner, err);
}

}  // namespace

void Launcher::connect(Main& app, HeadlessRunner& runner) {
    // The state is read anew at each request and is an empty string while there is no game. The
    // lambda refers to app, so the runner must not ask once app is gone.
    runner.setStateSource([&app] { return app.game ? app.game->director->state : std::string(); });
}

int Launcher::playHeadless(Main& app, HeadlessRunner& runner, std::ostream& err) {
    int code = app.run([&runner] { return runner.play(); });
    // The message only explains the failure; the exit code stays the one the run returned.
    if (!runner.failureMessage().empty()) err << "quillmere: " << runner.failureMessage() << "\n";
    return code;
}

int Launcher::run(const std::vector<std::string>& args, const std::string& program, std::ostream& out,
                  std::ostream& err, bool quietLog) {
    // Declared outside both try blocks because the handler for engine errors below still reads it.
    RunOptions options;
    try {
        options = RunOptions::parse(args);
    } catch (const RunOptions::Error& e) {
        err << "quillmere: " << e.what() << " (see --help)\n";
        return HeadlessRunner::EXIT_BAD_INPUT;
    }
    if (options.showHelp) {
        out << RunOptions::helpText(program);
        return 0;
    }
    if (options.showVersion) {
        out << RunOptions::versionText() << "\n";
        return 0;
    }
    // A file grown past the size limit fails its write, which the storage reports like a full
    // disk, instead of ending the game.
    std::signal(SIGXFSZ, SIG_IGN);
    // A problem in the game's data stops it before anything opens.
    if (!options.demo)
        if (int code = DataValidator::startUpCheck(QUILLMERE_DATA_DIR, err)) return code;
    // Handlers are tried in the order written, so the special cases stand before std::exception,
    // which would also catch std::bad_alloc. A busy save folder or a bad script returns the bad
    // input code at once; the other handlers print their message and fall through to EXIT_ERROR.
    try {
        Engine engine(options);
        if (options.demo) return runDemo(engine, options, err);
        return runGame(engine, options, err, quietLog);
    } catch (const SaveFolderLock::Busy& e) {
        err << "quillmere: " << e.what() << "\n";
        return HeadlessRunner::EXIT_BAD_INPUT;
    } catch (const HeadlessRunnerScript::Error& e) {
        err << "quillmere: " << e.what() << "\n";
        return HeadlessRunner::EXIT_BAD_INPUT;
    } catch (const std::bad_alloc&) {
        err << "quillmere: out of memory\n";
    } catch (const Engine::Error& e) {
        // Only a windowed run can be helped by running headless instead.
        err << "quillmere: " << e.what();
        if (!options.headless)
            err << "; run headless instead, e.g. " << program
                << " --headless --frames 600 --screenshot out.png";
        err << "\n";
    } catch (const std::exception& e) {
        err << "quillmere: " << e.what() << "\n";
    }
    return EXIT_ERROR;
}
