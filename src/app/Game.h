#pragma once

#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>

#include "base/LayerManager.h"

class Platform;
class Engine;
class Container;
class Settings;
class Embed;
class ImagePool;
template <typename Projectile>
class BulletPool;
class Bullet;
class ScreenManager;
class InputManager;
class Camera;
class SoundManager;
class Director;
class APIs;
class Bg;
class Terms;
class Random;
class TextureAtlas;
class Notice;

// The root of the game: builds every shared service once, in a fixed order, and runs the one
// frame loop. Normal frames update the services in a fixed order; the three clear frames
// between two areas update nothing. Holds the world freeze `sleep`, pauses and resumes play,
// enters the hub after the login and reports uncaught errors. Created by Main, which hands
// its display root and frame handler to the engine.
class Game {
public:
    static constexpr const char* GAME_INIT = "init";
    static constexpr const char* GAME_RUNNING = "game";
    static constexpr const char* GAME_GARBAGE1 = "garbage1";
    static constexpr const char* GAME_GARBAGE2 = "garbage2";
    static constexpr const char* GAME_GARBAGE_ENDED = "garbageEnded";

    Platform& platform;
    Engine* engine;
    std::shared_ptr<Container> root;
    std::string state = GAME_INIT;
    int sleep = 0;
    // The app is in the background on an Android build: the engine runs no frame.
    bool engineStopped = false;

    std::unique_ptr<Random> random;
    std::unique_ptr<Settings> settings;
    std::unique_ptr<LayerManager> layer;
    std::unique_ptr<Embed> embed;
    const nlohmann::json* json = nullptr;
    TextureAtlas* atlas = nullptr;
    std::unique_ptr<ImagePool> imagePool;
    std::unique_ptr<BulletPool<Bullet>> bulletPool;
    std::unique_ptr<ScreenManager> screen;
    std::unique_ptr<InputManager> input;
    std::unique_ptr<Camera> camera;
    std::unique_ptr<SoundManager> soundManager;
    std::unique_ptr<Director> director;
    std::unique_ptr<APIs> apis;
    std::unique_ptr<Bg> bg;
    std::unique_ptr<Terms> terms;
    std::unique_ptr<Notice> notice;

    // engine may be null for a run without a display engine (its sizes then come from the
    // screen manager's defaults); the data files are read from dataFolder.
    Game(Platform& platform, Engine* engine, const std::string& dataFolder = QUILLMERE_DATA_DIR);
    ~Game();

    // The engine's frame handler: one frame, with the passed time in seconds. An exception
    // escaping the frame is reported and play goes on.
    void frame(double passedTime);
    void start();
    void pause();
    void resume();
    // The uncaught-error report: sent to analytics even while the player has opted out.
    void onError(const std::string& message);
    // The resize pass: the screen sizes, then the Director and everything it passes it on to.
    void resize();

private:
    void buildServices(const std::string& dataFolder);
    // The whole-data check of debug builds, once for each version of the data files.
    void checkData();
    void loadPictures();
    void step(double passedTime);
    void normalFrame(double passedTime);
    // What the layers fade by this frame.
    LayerManager::FadeState fadeState() const;
    void clearFrame();
    void collectHint();
};
