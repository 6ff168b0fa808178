#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/RunOptions.h"

// The parsed form of a headless run's script: one command per line, "FRAME COMMAND VALUES",
// '#' starting a comment outside quotes, texts with spaces in double quotes. Every number is
// checked where it is read (finite, whole where a count is meant, within the run's limits), so
// that no script can exhaust memory or hold a run for ever; an error names the file and line.
// Built by HeadlessRunner, which plays the commands.
class HeadlessRunnerScript {
public:
    // A script that cannot be played; the message is "FILE:LINE: what is wrong".
    class Error : public std::runtime_error {
    public:
        explicit Error(const std::string& message) : std::runtime_error(message) {}
    };

    struct Command {
        uint64_t frame = 0;
        std::string name;
        std::vector<double> numbers;
        std::string word;  // key name, file, state or text
        int line = 0;
    };

    // Limits of a run, and so of every number a script or flag may give.
    static constexpr uint64_t MAX_FRAMES = RunOptions::MAX_FRAMES;
    static constexpr uint64_t MAX_DRAG_FRAMES = 100'000;
    static constexpr int MAX_SCREEN_SIZE = 16384;
    // Touches may fall this many stage sizes away from the stage, on either side.
    static constexpr double REACH = 10;
    static constexpr double MAX_WHEEL = 10'000;
    // A key given by its number is one of the keyboard's codes, 1 to 255, or the back key.
    static constexpr uint32_t MAX_KEY_CODE = 255;

    // Throws Error. `what` names the script in messages (its file).
    static std::vector<Command> parse(const std::string& text, const std::string& what);
    // Reads a file; a folder or a file that cannot be read is an Error.
    static std::string readFile(const std::string& path);

    // Key codes by script name: back, escape, shift, ctrl, enter, space, arrows, a..z, 0..9,
    // or a code; 0 for none.
    static uint32_t keyCodeFor(const std::string& name);
    // Commands that run after their frame is simulated (pictures and expectations).
    static bool runsAfterFrame(const std::string& name);
    static bool isTouch(const std::string& name);
};
