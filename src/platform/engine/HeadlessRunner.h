#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/engine/Bitmap.h"

class Engine;
class RunOptions;

// Drives a headless engine: steps frames as fast as possible, plays a
// script of timed touches, keys and screenshots, and draws only the frames
// it saves. Used by main for --headless and by tests in-process.
//
// Script: one command per line, "FRAME COMMAND ARGS", '#' starts a comment.
// Commands run just before their frame is simulated; screenshots right
// after it. Coordinates are stage pixels. Commands: tap X Y, down X Y,
// move X Y, up X Y, hover X Y, drag X1 Y1 X2 Y2 FRAMES, key NAME|CODE,
// keydown NAME|CODE, keyup NAME|CODE, wheel DELTA, resize W H,
// screenshot FILE, quit.
class HeadlessRunner {
public:
    struct Command {
        uint64_t frame = 0;
        std::string name;
        std::vector<double> numbers;
        std::string word;  // key name or file
        int line = 0;
    };

    explicit HeadlessRunner(Engine& engine);

    // Throws std::runtime_error naming the file, line and fault.
    void loadScript(const std::string& path);
    void setScript(const std::string& text, const std::string& what = "script");
    void setScreenshotEvery(int everyFrames, const std::string& dir);
    // The frame after the script's last command (0 without a script).
    uint64_t scriptLength() const;

    // Runs the options' script, frames and screenshots; returns the exit code.
    int runWithOptions(const RunOptions& options);
    // Steps `count` frames (or fewer when the engine quits).
    void runFrames(uint64_t count);
    void step();

    void tap(double x, double y);
    Bitmap screenshot();
    void saveScreenshot(const std::string& path);

    // Key codes by script name: back, escape, shift, enter, space, a..z, 0..9.
    static uint32_t keyCodeFor(const std::string& name);

private:
    void runCommand(const Command& command);

    Engine& engine;
    std::vector<Command> commands;
    size_t nextCommand = 0;
    int everyFrames = 0;
    std::string everyDir;
};
