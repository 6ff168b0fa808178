/*
 * Plays a run of the engine without its windowed loop, driven by a script of timed commands.
 * setScript() splits the commands into those that run before a frame and those that run after it,
 * and step() weaves both lists, the running drags and the engine's frames together. prepare()
 * takes the limits and pictures from the options, and play() steps until finished(), then saves
 * the end picture and sends the exit event. Script time comes from clock(), which stands still
 * during a wait-state. A script's failure travels as a Failure exception, which play() turns into
 * a message and an exit code.
 */
#include "platform/engine/HeadlessRunner.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <thread>

#include "platform/RunOptions.h"
#include "platform/engine/Container.h"
#include "platform/engine/Engine.h"
#include "platform/engine/TextField.h"

namespace {

// Once this many lines are held, later ones are dropped and expect-log cannot find them.
constexpr std::size_t MAX_LOG_LINES = 100'000;

// Whether a shown text field under `object` holds `text`; hidden or transparent branches
// show nothing.
bool showsText(const DisplayObject& object, const std::string& text) {
    // Ends the search for the whole branch, so a visible field inside a hidden container does not
    // count.
    if (!object.visible || object.alpha <= 0) return false;
    if (auto field = dynamic_cast<const TextField*>(&object))
        return !field->text.empty() && field->text.find(text) != std::string::npos;
    if (auto container = dynamic_cast<const Container*>(&object)) {
        for (int i = 0; i < container->numChildren(); ++i)
            if (showsText(*container->getChildAt(i), text)) return true;
    }
    return false;
}

std::string inQuotes(const std::string& text) {
    return "\"" + text + "\"";
}

}  // namespace

HeadlessRunner::HeadlessRunner(Engine& engine) : engine(engine) {}

void HeadlessRunner::noteLogLine(const std::string& line) {
    if (logLines.size() < MAX_LOG_LINES) logLines.insert(line);
}

void HeadlessRunner::loadScript(const std::string& path) {
    setScript(HeadlessRunnerScript::readFile(path), path);
}

void HeadlessRunner::setScript(const std::string& text, const std::string& what) {
    // Parsed before any state changes, so a script that fails to parse leaves the former one in
    // place.
    std::vector<Command> parsed = HeadlessRunnerScript::parse(text, what);
    // The sort must be stable: commands of the same frame run in the order the script gives them.
    // Splitting afterwards keeps both lists sorted, which the two cursors in step() rely on.
    std::stable_sort(parsed.begin(), parsed.end(),
                     [](const Command& a, const Command& b) { return a.frame < b.frame; });
    before.clear();
    after.clear();
    for (Command& c : parsed)
        (HeadlessRunnerScript::runsAfterFrame(c.name) ? after : before).push_back(std::move(c));
    nextBefore = nextAfter = 0;
    drags.clear();
    waiting = false;
    held = 0;
    // Frame 0 of the script is wherever the engine stands now, not the engine's own first frame.
    clockStart = engine.frameCount();
    scriptName = what;
}

void HeadlessRunner::setScreenshotEvery(uint64_t frames, const std::string& dir) {
    everyFrames = frames;
    everyDir = dir;
    if (frames > 0 && !dir.empty()) {
        std::error_code ec;
        std::filesystem::create_directories(dir, ec);
        // The error code above is not read; what counts is whether the folder is there, so one
        // that already existed is fine.
        if (!std::filesystem::is_directory(dir))
            throw HeadlessRunnerScript::Error(dir + ": cannot make a folder for the pictures");
    }
}

uint64_t HeadlessRunner::scriptLength() const {
    uint64_t end = 0;
    for (const std::vector<Command>* list : {&before, &after}) {
        for (const Command& c : *list) {
            // A drag at frame 10 over 5 steps ends at frame 15, so the script is 16 frames long.
            // Frames spent in wait-state come on top and are not counted.
            uint64_t last = c.frame + (c.name == "drag" ? uint64_t(c.numbers[4]) : 0);
            end = std::max(end, last + 1);
        }
    }
    return end;
}

void HeadlessRunner::prepare(const RunOptions& options) {
    if (!options.scriptPath.empty()) loadScript(options.scriptPath);
    if (options.screenshotEvery > 0) setScreenshotEvery(options.screenshotEvery, options.screenshotDir);
    // Checked before the run, so a bad path does not show up only after all frames have been
    // played.
    if (!options.screenshotPath.empty() && std::filesystem::is_directory(options.screenshotPath))
        throw HeadlessRunnerScript::Error(options.screenshotPath + ": a folder, not a picture file");
    frameLimit = options.frames;
    // A back-end server answers in real time: frames keep to a phone's pace at most, so that
    // its answers fall within the frames they would on a phone.
    if (!options.backendUrl.empty()) pacedFrameMs = 1;
    if (frameLimit == 0 && options.scriptPath.empty()) frameLimit = RunOptions::HEADLESS_DEFAULT_FRAMES;
    endPicture = options.screenshotPath;
    playStart = engine.frameCount();
    phase = Phase::Playing;
    failure.clear();
    exitCode = 0;
}

// The phase is kept between calls. An exception other than Failure leaves it at Playing, so
// calling again goes on with the command after the one that threw; once Done, a call only returns
// the exit code.
int HeadlessRunner::play() {
    if (phase == Phase::Idle) phase = Phase::Playing;
    if (phase == Phase::Playing) {
        try {
            while (!finished()) step();
        } catch (const Failure& f) {
            failure = f.what();
            exitCode = f.exitCode;
        }
        // What a stopped run left of its script is not played by later frames.
        nextBefore = before.size();
        nextAfter = after.size();
        drags.clear();
        waiting = false;
        phase = Phase::Picture;
    }
    // Each phase moves on before its work, so that an error in it is not repeated.
    if (phase == Phase::Picture) {
        phase = Phase::Exiting;
        if (!endPicture.empty()) saveEndPicture();
    }
    if (phase == Phase::Exiting) {
        phase = Phase::Done;
        if (sendsExit) engine.sendAppEvent(APP_EXITING);
    }
    return exitCode;
}

int HeadlessRunner::runWithOptions(const RunOptions& options) {
    prepare(options);
    return play();
}

uint64_t HeadlessRunner::clock() const {
    // With a start at 100, the engine at 130 and 12 frames held by waits, the script is at frame
    // 18.
    return engine.frameCount() - clockStart - held;
}

bool HeadlessRunner::scriptDone() const {
    return nextBefore == before.size() && nextAfter == after.size() && !waiting && drags.empty();
}

bool HeadlessRunner::finished() const {
    // Quitting comes first, then the frame limit, which ends the run even with commands left over.
    // Only a run without a limit goes on until its script is done, and the cap on frames, held
    // ones included, keeps that from lasting forever.
    if (engine.quitRequested()) return true;
    uint64_t ran = engine.frameCount() - playStart;
    if (frameLimit > 0) return ran >= frameLimit;
    if (ran >= HeadlessRunnerScript::MAX_FRAMES) {
        throw Failure(scriptName + ": the run reached its limit of " +
                          std::to_string(HeadlessRunnerScript::MAX_FRAMES) + " frames",
                      EXIT_BAD_INPUT);
    }
    return scriptDone();
}

void HeadlessRunner::advance() {
    if (pacedFrameMs > 0) {
        // A due time already past does not sleep at all, so this only sets the least gap between
        // frames. The next gap is counted from the real wake-up, so a late frame is not made up
        // for by a quick one.
        auto due = lastFrame + std::chrono::milliseconds(pacedFrameMs);
        std::this_thread::sleep_until(due);
        lastFrame = std::chrono::steady_clock::now();
    }
    engine.advanceFrame();
    if (everyFrames > 0 && engine.frameCount() % everyFrames == 0) {
        // Wide enough for the longest 64-bit number: 6 + 20 + 4 characters and the end mark make
        // 31. Engine frame 120 becomes frame-000120.png.
        char file[40];
        std::snprintf(file, sizeof file, "frame-%06llu.png",
                      static_cast<unsigned long long>(engine.frameCount()));
        saveScreenshot((std::filesystem::path(everyDir) / file).string());
    }
}

void HeadlessRunner::step() {
    if (!waiting) {
        // Read once, before the engine moves on, so that the commands after the frame are matched
        // against the same script frame as those before it.
        uint64_t now = clock();
        // After a wait this is called again for the same script frame; steps already done are
        // skipped.
        continueDrags(now);
        // Each command is marked done before it runs, so that one whose handler throws is
        // not run again when the run goes on.
        while (!waiting && nextBefore < before.size() && before[nextBefore].frame <= now)
            runCommand(before[nextBefore++]);
        if (!waiting) {
            advance();
            while (nextAfter < after.size() && after[nextAfter].frame <= now) runCommand(after[nextAfter++]);
            return;
        }
    }
    // Reached while waiting, also in the step where the wait began. The engine's count and the
    // held count rise together, so the clock stays put and the commands left for this script frame
    // run once the wait is over.
    advance();
    ++held;
    checkWait();
}

void HeadlessRunner::runFrames(uint64_t count) {
    // Counts engine frames, held ones included, and heeds quitting but not the frame limit.
    for (uint64_t i = 0; i < count && !engine.quitRequested(); ++i) step();
}

void HeadlessRunner::checkWait() {
    std::string state = currentState();
    if (state == waitCommand.word) {
        waiting = false;
        return;
    }
    // The state is compared before the count drops, so one reached in the last allowed frame still
    // passes. With 5 frames allowed, the fifth miss brings the count to 0 and fails.
    if (--waitLeft == 0) {
        // Cleared before the throw, so the runner is not left waiting when the caller catches the
        // failure and goes on.
        waiting = false;
        fail(waitCommand,
             "state " + inQuotes(waitCommand.word) + " not reached in " +
                 std::to_string(uint64_t(waitCommand.numbers[0])) + " frames (the state is " +
                 inQuotes(state) + ")",
             EXIT_EXPECTATION_FAILED);
    }
}

std::string HeadlessRunner::currentState() const {
    return stateSource ? stateSource() : std::string();
}

// Does not return: callers count on the throw to skip the rest of their work. The message starts
// with the script's name and the command's line.
void HeadlessRunner::fail(const Command& c, const std::string& why, int code) const {
    throw Failure(scriptName + ":" + std::to_string(c.line) + ": " + why, code);
}

void HeadlessRunner::touch(const Command& c, double x, double y) {
    // Reach is checked against the stage as it is now: a resize may have changed it.
    const Stage& stage = engine.stage();
    double reachX = HeadlessRunnerScript::REACH * stage.stageWidth;
    double reachY = HeadlessRunnerScript::REACH * stage.stageHeight;
    if (std::abs(x) > reachX || std::abs(y) > reachY) {
        char limits[64];
        std::snprintf(limits, sizeof limits, "%g, %g", reachX, reachY);
        fail(c, c.name + " falls outside the stage's reach of 10 stage sizes (" + limits + ")",
             EXIT_BAD_INPUT);
    }
    TouchProcessor& touches = engine.touches();
    if (c.name == "tap") {
        tap(x, y);
    } else if (c.name == "down") {
        touches.down(x, y);
    } else if (c.name == "up") {
        touches.up(x, y);
    } else {
        touches.move(x, y);
    }
}

void HeadlessRunner::continueDrags(uint64_t now) {
    for (std::size_t i = 0; i < drags.size();) {
        Drag& d = drags[i];
        uint64_t steps = uint64_t(d.command.numbers[4]);
        // Held to the step count, so a drag whose end was passed lands exactly on its end point.
        uint64_t at = std::min(now - d.start, steps);
        // A new drag has 0 steps done and was already put down at its start, so its first move
        // comes one script frame later.
        if (at <= d.done) {
            ++i;
            continue;
        }
        // Marked before the touch is sent, so a handler that throws does not get the same step
        // again.
        d.done = at;
        const std::vector<double>& n = d.command.numbers;
        // A drag from x 100 to 200 over 4 steps moves to 125, 150, 175 and 200, and lifts right
        // after the last move.
        double t = double(at) / double(steps);
        Command move = d.command;
        move.name = "move";
        double x = n[0] + (n[2] - n[0]) * t, y = n[1] + (n[3] - n[1]) * t;
        if (at < steps) {
            ++i;
            touch(move, x, y);
            continue;
        }
        // The erase ends the life of what d and n refer to; from here on only the copied command
        // and the computed x and y may be used.
        drags.erase(drags.begin() + std::ptrdiff_t(i));
        touch(move, x, y);
        move.name = "up";
        touch(move, x, y);
    }
}

void HeadlessRunner::runCommand(const Command& c) {
    const std::vector<double>& n = c.numbers;
    if (HeadlessRunnerScript::isTouch(c.name)) {
        touch(c, n[0], n[1]);
    } else if (c.name == "drag") {
        drags.push_back({c, clock(), 0});
        Command down = c;
        down.name = "down";
        touch(down, n[0], n[1]);
    } else if (c.name == "key" || c.name == "keydown" || c.name == "keyup") {
        uint32_t code = keyCodeFor(c.word);
        // A plain key is pressed and released within the same script frame, as neither test leaves
        // it out.
        if (c.name != "keyup") engine.sendKey(code, true);
        if (c.name != "keydown") engine.sendKey(code, false);
    } else if (c.name == "wheel") {
        engine.sendWheel(n[0]);
    } else if (c.name == "resize") {
        engine.resizeScreen(int(n[0]), int(n[1]));
    } else if (c.name == "screenshot") {
        saveScreenshot(c.word);
    } else if (c.name == "quit") {
        // Only sets a flag: the current step still finishes, and finished() ends the run before
        // the next one.
        engine.quit();
    } else if (c.name == "wait-state") {
        // A state that already holds costs no frame, and the next command follows in the same
        // step.
        if (currentState() == c.word) return;
        waiting = true;
        waitCommand = c;
        waitLeft = uint64_t(n[0]);
    } else {
        expect(c);
    }
}

void HeadlessRunner::expect(const Command& c) {
    if (c.name == "expect-state") {
        std::string state = currentState();
        // The state must match in full, while the log and text checks below look for the word
        // anywhere in a line or field.
        if (state != c.word)
            fail(c, "expected the state " + inQuotes(c.word) + ", found " + inQuotes(state),
                 EXIT_EXPECTATION_FAILED);
    } else if (c.name == "expect-log") {
        // Searches the lines kept so far, however long ago they were noted.
        bool found = std::any_of(logLines.begin(), logLines.end(), [&](const std::string& line) {
            return line.find(c.word) != std::string::npos;
        });
        if (!found) fail(c, "no log line holds " + inQuotes(c.word), EXIT_EXPECTATION_FAILED);
    } else if (c.name == "expect-text") {
        if (!showsText(engine.stage(), c.word))
            fail(c, "no text on the screen holds " + inQuotes(c.word), EXIT_EXPECTATION_FAILED);
    }
}

void HeadlessRunner::tap(double x, double y) {
    // The finger lifts even when the touch-down's handler fails, as it would on a device.
    std::exception_ptr error;
    try {
        engine.touches().down(x, y);
    } catch (...) {
        error = std::current_exception();
    }
    // Should lifting throw as well, that error goes out and the one from the touch-down is lost.
    engine.touches().up(x, y);
    if (error) std::rethrow_exception(error);
}

Bitmap HeadlessRunner::screenshot() {
    return engine.capture();
}

void HeadlessRunner::saveEndPicture() {
    try {
        saveScreenshot(endPicture);
    } catch (const std::exception& e) {
        // The run asked for the picture: without it the run failed, whatever the script did.
        failure = std::string("cannot save the end picture: ") + e.what();
        // Replaces the message and code of an earlier script failure too. The exception stops
        // here, so play() still goes on to send the exit event.
        exitCode = EXIT_PICTURE_FAILED;
    }
}

void HeadlessRunner::saveScreenshot(const std::string& path) {
    std::filesystem::path p(path);
    // A bare file name has no parent and needs no folder. Trouble making the folder is not
    // reported here but shows when the picture cannot be written.
    if (p.has_parent_path()) {
        std::error_code ec;
        std::filesystem::create_directories(p.parent_path(), ec);
    }
    engine.saveScreenshot(path);
}
