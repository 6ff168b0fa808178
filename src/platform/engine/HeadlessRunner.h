#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/engine/Bitmap.h"
#include "platform/engine/HeadlessRunnerScript.h"

class Engine;
class RunOptions;

// Drives a headless engine: steps frames as fast as possible, plays a script of timed touches,
// keys, waits, expectations and screenshots (HeadlessRunnerScript reads it), and draws only the
// frames it saves. Used by the launcher for --headless and by tests in-process.
//
// Commands run just before their frame is simulated; screenshots and expectations right after
// it. Coordinates are stage pixels. A wait holds the script's clock: the lines after it run as
// many frames later as the wait took. A failed expectation ends the run with a message that
// names the script's line.
class HeadlessRunner {
public:
    using Command = HeadlessRunnerScript::Command;

    // A run that cannot go on: an expectation failed, a wait ran out, or a touch fell out of
    // the stage's reach. The message names the script's line; `exitCode` is the run's code.
    class Failure : public std::runtime_error {
    public:
        Failure(const std::string& message, int exitCode) : std::runtime_error(message), exitCode(exitCode) {}
        int exitCode;
    };

    // Exit codes: the end picture could not be saved, input that cannot be used (flags,
    // script), and a failed expectation.
    static constexpr int EXIT_PICTURE_FAILED = 1;
    static constexpr int EXIT_BAD_INPUT = 2;
    static constexpr int EXIT_EXPECTATION_FAILED = 3;

    explicit HeadlessRunner(Engine& engine);

    // The game's state for wait-state and expect-state (unset: those lines fail).
    void setStateSource(std::function<std::string()> source) { stateSource = std::move(source); }
    // A line the log wrote, for expect-log.
    void noteLogLine(const std::string& line);

    // Throw HeadlessRunnerScript::Error naming the file, line and fault. The script's frame
    // numbers count from the frame at which it is set.
    void loadScript(const std::string& path);
    void setScript(const std::string& text, const std::string& what = "script");
    void setScreenshotEvery(uint64_t everyFrames, const std::string& dir);
    // The frame after the script's last command (0 without a script), waits not counted.
    uint64_t scriptLength() const;

    // Reads the options' script, frame limit and pictures; throws HeadlessRunnerScript::Error
    // for a script, folder or picture path that cannot be used.
    void prepare(const RunOptions& options);
    // Plays the prepared run to its end, saves the last picture and sends the exit event.
    // Returns 0 or the code of the failure (failureMessage says what failed). An error
    // escaping a touch or key handler leaves play; calling it again goes on where it stopped.
    int play();
    const std::string& failureMessage() const { return failure; }
    // Plays without the exit event at the end (a script played in the middle of a test).
    void keepAppOpen() { sendsExit = false; }
    // prepare and play.
    int runWithOptions(const RunOptions& options);

    // Steps `count` frames (or fewer when the engine quits). Throws Failure.
    void runFrames(uint64_t count);
    void step();

    void tap(double x, double y);
    Bitmap screenshot();
    void saveScreenshot(const std::string& path);

    static uint32_t keyCodeFor(const std::string& name) { return HeadlessRunnerScript::keyCodeFor(name); }

private:
    // Saves the picture asked for at the end; a failure fails the run.
    void saveEndPicture();
    // A drag under way: its down has happened, a move a frame follows until its up.
    struct Drag {
        Command command;
        uint64_t start = 0;
        uint64_t done = 0;
    };
    enum class Phase { Idle, Playing, Picture, Exiting, Done };

    // The script's frame: the engine's frames since the script was set, less the waits.
    uint64_t clock() const;
    bool finished() const;
    bool scriptDone() const;
    void advance();
    void runCommand(const Command& command);
    void touch(const Command& command, double x, double y);
    void continueDrags(uint64_t now);
    void checkWait();
    void expect(const Command& command);
    std::string currentState() const;
    [[noreturn]] void fail(const Command& command, const std::string& why, int code) const;

    Engine& engine;
    std::string scriptName = "script";
    std::vector<Command> before, after;
    std::size_t nextBefore = 0, nextAfter = 0;
    std::vector<Drag> drags;
    uint64_t clockStart = 0;
    uint64_t held = 0;  // frames the waits took
    bool waiting = false;
    Command waitCommand;
    uint64_t waitLeft = 0;
    uint64_t everyFrames = 0;
    // The shortest frame in real time (with a back-end server), 0: as fast as it goes.
    int pacedFrameMs = 0;
    std::chrono::steady_clock::time_point lastFrame;
    std::string everyDir;
    std::function<std::string()> stateSource;
    std::set<std::string> logLines;
    Phase phase = Phase::Idle;
    uint64_t playStart = 0;
    uint64_t frameLimit = 0;  // frames of the run; 0: until the script is done
    std::string endPicture;
    std::string failure;
    int exitCode = 0;
    bool sendsExit = true;
};
