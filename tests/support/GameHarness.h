#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/RunOptions.h"
#include "platform/engine/Point.h"

class Platform;
class Engine;
class HeadlessRunner;
class Main;
class Game;
class Director;
class DisplayObject;

// The whole game run headless in-process, with its own temporary save and data folders:
// Main, Game and the engine as the executable builds them. Frames are driven through the
// headless runner.
class GameHarness {
public:
    // The run draws from `seed`, or from the test run's seed (TestSeed) without one.
    // Unless `agreeToTerms` is false, every launch answers a showing consent panel with agree,
    // as a player past the first start would have.
    explicit GameHarness(bool testData = true, std::optional<uint64_t> seed = std::nullopt,
                         bool agreeToTerms = true);
    ~GameHarness();

    // Quits the game and starts it again on the same save folder, as a player would.
    void relaunch();
    void frames(int count);
    // Runs frames until `done` holds, at most `limit`; whether it came to hold. With a pause,
    // each frame is followed by that wait in real time, in which a back-end server answers.
    bool runUntil(int limit, const std::function<bool()>& done,
                  std::chrono::milliseconds pause = std::chrono::milliseconds(0));
    void tap(double x, double y);
    // The middle of a picture, on the stage.
    static Point centreOf(const DisplayObject& picture);
    // Taps the middle of a picture on the stage, as a finger would.
    void tapOn(const DisplayObject& picture);
    // Taps a point of a panel measured from its top-left corner (its place in its parent).
    void tapPanel(const DisplayObject& panel, double x, double y);
    // Taps the left (yes) or right (no) half of the showing question, low on its box.
    void answer(bool yes);
    // Taps the title's PLAY where it stands on the stage.
    void tapPlay();
    // From the title screen into the hub as a person plays it: `titleFrames` frames for the
    // title to come up, then, when it shows, a tap on PLAY and frames until the hub opens, at
    // most `limit`. Whether the hub opened.
    bool playFromTitle(int titleFrames = 40, int limit = 600);
    // Presses at (fromX, fromY), moves to (toX, toY) in ten frames and lets go there.
    void drag(double fromX, double fromY, double toX, double toY);
    // The same drag from the middle of a picture on the stage.
    void dragFrom(const DisplayObject& picture, double toX, double toY);
    // Plays a headless script from the current frame to its end through the executable's
    // error handling; returns the run's exit code, with its failure message in scriptFailure.
    int playScript(const std::string& script);
    Game& game();
    Director& director();
    // Logs in and plays: from the title through "login" into the hub (at most 600 frames),
    // as a returning player (see returningPlayer), so the keep opens at once.
    void enterHub();
    // Logs in and plays as a new player: the story's opening begins in the keep.
    void enterHubAsNewPlayer();
    // A player past the story's opening: no quest waits for the first arrival, so the keep
    // opens without the opening lines. Call it before the title's play.
    void returningPlayer();
    // The first `count` heroes join the party, gain `levels` levels and stand at full life:
    // a party that can clear the first floors by itself.
    void seasonParty(int count, int levels);
    // Whether the analytics file holds an entry of that type, category, action and label.
    bool analyticsHas(const std::string& type, const std::string& category, const std::string& action,
                      const std::string& label) const;
    // The lines the log wrote to its file so far.
    std::string logText() const;

    uint64_t seed = 0;
    bool agreeToTerms = true;
    std::string folder;
    // The back end of the next launch: its store file (empty: in memory), its latency and
    // whether it is offline.
    std::string backendFile;
    int backendLatency = 0;
    bool backendOffline = false;
    // A back-end server instead (its URL): the next launch plays on it over HTTP.
    std::string backendUrl;
    std::string scriptFailure;
    // The frames run so far through frames(), runUntil() and the drags.
    int framesRun = 0;
    RunOptions options;
    std::unique_ptr<Platform> platform;
    std::unique_ptr<Engine> engine;
    std::unique_ptr<Main> app;
    std::unique_ptr<HeadlessRunner> runner;

private:
    std::string dataFolder;
    void launch(const std::string& data);
};
