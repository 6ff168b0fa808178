/*
 * Starts the game headless in a temporary folder and plays it for tests. The constructor fixes
 * seed and save folder, then launch builds platform, engine, app and runner on them; relaunch
 * tears these four down and launches again on the same folder. Input goes in as touches at stage
 * points, and time passes frame by frame through the runner. Helpers on top of that reach the hub,
 * play a script or prepare heroes, and others read the files the platform wrote.
 */
#include "support/GameHarness.h"

#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <thread>

#include "actors/ActorStats.h"
#include "actors/Hero.h"
#include "app/Director.h"
#include "app/Game.h"
#include "app/Launcher.h"
#include "app/Main.h"
#include "interface/Confirm.h"
#include "interface/QuestManager.h"
#include "interface/Terms.h"
#include "interface/TitleAndPause.h"
#include "interface/UI.h"
#include "platform/Platform.h"
#include "platform/engine/DisplayObject.h"
#include "platform/engine/Engine.h"
#include "platform/engine/HeadlessRunner.h"
#include "platform/engine/Image.h"
#include "platform/engine/Rect.h"
#include "platform/engine/TouchProcessor.h"
#include "platform/runtime/Log.h"
#include "player/Player.h"
#include "support/TestDataFolder.h"
#include "support/TestSeed.h"

namespace {

std::string freshFolder() {
    // Process id and counter together keep parallel test processes and several harnesses in one
    // process apart; a folder left by an earlier process with the same id is removed first.
    static std::atomic<int> counter{0};
    auto path = std::filesystem::temp_directory_path() /
                ("quillmere-frame-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    std::filesystem::remove_all(path);
    std::filesystem::create_directories(path / "save");
    return path.string();
}

}  // namespace

GameHarness::GameHarness(bool testData, std::optional<uint64_t> seedValue, bool agree)
    : seed(seedValue.value_or(TestSeed::value())), agreeToTerms(agree), folder(freshFolder()) {
    TestSeed::note(seed);
    options.headless = true;
    options.seed = seed;
    options.saveDir = folder + "/save";
    std::string dataFolder = QUILLMERE_DATA_DIR;
    if (testData) {
        dataFolder = folder + "/data";
        writeTestDataFolder(dataFolder);
    }
    launch(dataFolder);
}

// The back-end fields are read here, so a change to them counts from the next launch; the
// constructor's launch runs on their defaults.
void GameHarness::launch(const std::string& data) {
    dataFolder = data;
    PlatformOptions platformOptions;
    platformOptions.saveDir = options.saveDir;
    platformOptions.headless = true;
    platformOptions.logToStderr = false;
    platformOptions.scriptedBackend = backendUrl.empty();
    platformOptions.backendUrl = backendUrl;
    platformOptions.scriptedBackendFile = backendFile;
    platformOptions.backendLatency = backendLatency;
    platformOptions.backendOffline = backendOffline;
    // Every launch starts the clock here again, relaunch included.
    platformOptions.testClockStartMs = 1'700'000'000'000;
    // App and runner are built on references to the objects before them, which is why both
    // teardowns go in reverse.
    platform = std::make_unique<Platform>(platformOptions);
    engine = std::make_unique<Engine>(options);
    app = std::make_unique<Main>(*platform, *engine, dataFolder);
    runner = std::make_unique<HeadlessRunner>(*engine);
    platform->log().setListener([this](const std::string& line) { runner->noteLogLine(line); });
    Launcher::connect(*app, *runner);
    if (agreeToTerms && app->game->terms->mustAgree) app->game->terms->agree();
}

void GameHarness::relaunch() {
    // The listener uses runner, so it must be gone before runner is.
    platform->log().setListener({});
    runner.reset();
    app.reset();
    engine.reset();
    platform.reset();
    launch(dataFolder);
}

GameHarness::~GameHarness() {
    platform->log().setListener({});
    runner.reset();
    app.reset();
    engine.reset();
    platform.reset();
    // The error_code overload does not throw on a file error, which a destructor must not let out.
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
}

void GameHarness::frames(int count) {
    runner->runFrames(static_cast<uint64_t>(count));
    framesRun += count;
}

bool GameHarness::runUntil(int limit, const std::function<bool()>& done, std::chrono::milliseconds pause) {
    // The condition is asked before each frame and once after the last, so a limit of 0 runs no
    // frame and still answers.
    for (int frame = 0; frame < limit; ++frame) {
        if (done()) return true;
        frames(1);
        if (pause.count() > 0) std::this_thread::sleep_for(pause);
    }
    return done();
}

void GameHarness::tap(double x, double y) {
    runner->tap(x, y);
}

Point GameHarness::centreOf(const DisplayObject& picture) {
    Rect bounds = picture.getBounds(nullptr);
    return {bounds.x + bounds.width / 2, bounds.y + bounds.height / 2};
}

void GameHarness::tapOn(const DisplayObject& picture) {
    Point centre = centreOf(picture);
    runner->tap(centre.x, centre.y);
}

void GameHarness::tapPanel(const DisplayObject& panel, double x, double y) {
    // The positions of the panel's ancestors are not added, so this suits a panel whose parent
    // sits at the stage's origin.
    runner->tap(panel.x + x, panel.y + y);
}

void GameHarness::answer(bool yes) {
    Rect box = director().ui->confirm->bg->getBounds(nullptr);
    // For a box 200 wide at x 60, yes is tapped at x 110 and no at 210.
    tap(yes ? box.x + box.width * 0.25 : box.x + box.width * 0.75, box.y + box.height * 0.8);
}

void GameHarness::tapPlay() {
    runner->tap(160, 322);
}

bool GameHarness::playFromTitle(int titleFrames, int limit) {
    frames(titleFrames);
    if (director().state != Director::STATE_MENU) return false;
    tapPlay();
    return runUntil(limit, [this] { return director().state == Director::STATE_HUB; });
}

void GameHarness::drag(double fromX, double fromY, double toX, double toY) {
    TouchProcessor& touches = engine->touches();
    touches.down(fromX, fromY);
    frames(1);
    for (int step = 1; step <= 10; ++step) {
        // Step 10 reaches the target itself, so the release happens where the last move ended. A
        // drag takes 12 frames in all.
        touches.move(fromX + (toX - fromX) * step / 10, fromY + (toY - fromY) * step / 10);
        frames(1);
    }
    touches.up(toX, toY);
    frames(1);
}

void GameHarness::dragFrom(const DisplayObject& picture, double toX, double toY) {
    Rect from = picture.getBounds(nullptr);
    drag(from.x + from.width / 2, from.y + from.height / 2, toX, toY);
}

int GameHarness::playScript(const std::string& script) {
    std::string path = folder + "/script.txt";
    // The temporary stream closes at the end of the statement, so the script is written out before
    // it is read.
    std::ofstream(path) << script;
    RunOptions run;
    run.headless = true;
    run.scriptPath = path;
    std::ostringstream err;
    runner->prepare(run);
    runner->keepAppOpen();
    // These frames bypass frames(), so framesRun does not count them.
    int code = Launcher::playHeadless(*app, *runner, err);
    scriptFailure = err.str();
    return code;
}

Game& GameHarness::game() {
    return *app->game;
}

Director& GameHarness::director() {
    return *app->game->director;
}

void GameHarness::enterHub() {
    returningPlayer();
    enterHubAsNewPlayer();
}

void GameHarness::enterHubAsNewPlayer() {
    director().ui->titleAndPause->play();
    frames(1);
    // Stops after 600 frames without reporting, so the state tells whether the hub opened.
    for (int i = 0; i < 600 && director().state == "login"; ++i) frames(1);
}

void GameHarness::returningPlayer() {
    if (director().player->quests().isActive("start")) director().player->quests().load("ended");
}

void GameHarness::seasonParty(int count, int levels) {
    for (int i = 0; i < count; ++i) {
        Hero& hero = *director().player->heroes[static_cast<std::size_t>(i)];
        hero.active = true;
        hero.levelUp(levels, false);
        // Taken after levelUp, so that life matches the health at the new level.
        hero.lifeMax = hero.life = hero.stats->health;
    }
}

bool GameHarness::analyticsHas(const std::string& type, const std::string& category,
                               const std::string& action, const std::string& label) const {
    std::ifstream in(options.saveDir + "/" + Platform::ANALYTICS_FILE);
    std::string line;
    while (std::getline(in, line)) {
        // Parsing without exceptions turns a broken or half-written line into a value that is no
        // object, so it is skipped.
        auto entry = nlohmann::json::parse(line, nullptr, false);
        if (entry.is_object() && entry.value("type", "") == type && entry.value("category", "") == category &&
            entry.value("action", "") == action && entry.value("label", "") == label) {
            return true;
        }
    }
    return false;
}

std::string GameHarness::logText() const {
    std::ifstream in(options.saveDir + "/" + Platform::LOG_FILE);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}
