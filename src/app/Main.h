#pragma once

#include <functional>
#include <memory>
#include <string>

class Platform;
class Engine;
class Game;

// The app's entry object: prepares the device services (rating prompt, keep-awake, the
// advertising service), creates Game as the engine's root, and passes the app's life-cycle
// events on to it. Held by main for the whole run.
class Main {
public:
    Platform& platform;
    Engine& engine;
    std::unique_ptr<Game> game;

    Main(Platform& platform, Engine& engine, const std::string& dataFolder = QUILLMERE_DATA_DIR);
    ~Main();

    static constexpr const char* APP_INVOKE = "invoke";

    // activate, deactivate, exiting and invoke.
    void onAppEvent(const std::string& type);
    // Runs the engine's loop. An error escaping a touch, key or life-cycle handler (which run
    // outside the frames, and so outside their own report) is reported the same way and the
    // loop goes on; the display engine's own errors end the run.
    int run(const std::function<int()>& loop);

private:
    bool gameIsRoot() const;
};
