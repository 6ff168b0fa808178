#pragma once

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

// The command line of the game: parsed once by main and handed to the
// engine, the headless runner and the game root, which read the fields.
class RunOptions {
public:
    // Thrown for an unknown flag or a bad value; the message says which.
    class Error : public std::runtime_error {
    public:
        explicit Error(const std::string& message) : std::runtime_error(message) {}
    };

    bool headless = false;
    // Frames to run; 0 = until quit (headless: the script's length, or
    // HEADLESS_DEFAULT_FRAMES without a script).
    uint64_t frames = 0;
    std::string scriptPath;
    std::string screenshotPath;
    uint64_t screenshotEvery = 0;
    std::string screenshotDir;
    std::string saveDir;  // empty: the platform's own save folder
    std::optional<uint64_t> seed;
    // --show-floor DUNGEON FLOOR: lay that floor, reveal it and save the picture.
    std::string showFloorDungeon;
    int showFloorNumber = 0;
    // Device model used by the stage's sizing rule (a desktop setting).
    std::string deviceModel;
    int windowWidth = 640;
    int windowHeight = 960;
    // Frames every back-end answer waits (0: the next frame); the back end answers nothing.
    int backendLatency = 0;
    bool backendOffline = false;
    std::string resetStatistic;
    // A back-end server's address (http://HOST:PORT); empty: the "backend" setting of the
    // save folder, else the embedded back end.
    std::string backendUrl;
    static constexpr int MAX_BACKEND_LATENCY = 100'000;
    // Shows the engine's demo scene instead of the game.
    bool demo = false;
    bool showHelp = false;
    bool showVersion = false;

    static constexpr uint64_t HEADLESS_DEFAULT_FRAMES = 600;
    // The longest run (frames, picture spacing) and the deepest floor the flags take.
    static constexpr uint64_t MAX_FRAMES = 100'000'000;
    static constexpr int MAX_FLOOR = 999;

    // Throws Error.
    static RunOptions parse(int argc, const char* const* argv);
    static RunOptions parse(const std::vector<std::string>& args);
    static std::string helpText(const std::string& program);
    static std::string versionText();
};
