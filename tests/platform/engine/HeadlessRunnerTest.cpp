#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "platform/demo/DemoAtlas.h"
#include "platform/engine/ColorMatrixFilter.h"
#include "platform/engine/Engine.h"
#include "platform/engine/HeadlessRunner.h"
#include "platform/engine/Image.h"
#include "platform/engine/Quad.h"
#include "platform/engine/TextField.h"
#include "platform/engine/TouchEvent.h"

namespace fs = std::filesystem;

namespace {

// A headless engine with a root that logs every touch and key that reaches it.
struct Harness {
    fs::path dir;
    std::unique_ptr<Engine> engine;
    std::shared_ptr<Container> root = std::make_shared<Container>();
    std::vector<std::string> log;

    explicit Harness(int w = 64, int h = 96) {
        static int counter = 0;
        dir = fs::temp_directory_path() /
              ("quillmere_headless_" + std::to_string(::getpid()) + "_" + std::to_string(++counter));
        fs::create_directories(dir);
        RunOptions o;
        o.headless = true;
        o.windowWidth = w;
        o.windowHeight = h;
        engine = std::make_unique<Engine>(o);
        engine->setRoot(root, {});
        root->addChild(std::make_shared<Quad>(w, h, 0x000000));
        root->addEventListener(EVENT_TOUCH, [this](Event& e) {
            auto& t = static_cast<TouchEvent&>(e);
            log.push_back(std::to_string(engine->frameCount()) + " " + t.phase + " " +
                          std::to_string(int(t.globalX)) + "," + std::to_string(int(t.globalY)));
        });
        root->addEventListener(EVENT_KEY_DOWN, [this](Event& e) {
            log.push_back(std::to_string(engine->frameCount()) + " key " +
                          std::to_string(static_cast<KeyboardEvent&>(e).keyCode));
        });
    }
    ~Harness() { fs::remove_all(dir); }
};

std::string scriptError(const std::string& script) {
    Harness h;
    HeadlessRunner runner(*h.engine);
    try {
        runner.setScript(script, "test.txt");
    } catch (const std::runtime_error& e) {
        return e.what();
    }
    return "";
}

}  // namespace

TEST(HeadlessRunner, scriptDrivesTouchesKeysAndScreenshotsByFrame) {
    Harness h;
    HeadlessRunner runner(*h.engine);
    std::string shot = (h.dir / "shots" / "at3.png").string();
    runner.setScript(
        "# a comment line\n"
        "1 tap 10 20\n"
        "3 drag 0 0 20 40 2   # down at 3, moves at 4 and 5, up at 5\n"
        "3 screenshot " +
        shot +
        "\n"
        "6 key 1\n"
        "6 hover 5 5\n");
    EXPECT_EQ(runner.scriptLength(), 7u);
    runner.runFrames(runner.scriptLength());
    EXPECT_EQ(h.log,
              (std::vector<std::string>{"1 began 10,20", "1 ended 10,20", "3 began 0,0", "4 moved 10,20",
                                        "5 moved 20,40", "5 ended 20,40", "6 key 49", "6 hover 5,5"}));
    EXPECT_TRUE(fs::exists(shot));
    EXPECT_EQ(Bitmap::loadPng(shot).width(), 64);
}

TEST(HeadlessRunner, runWithOptionsStopsAtTheScriptOrFramesAndSavesPictures) {
    Harness h;
    fs::path script = h.dir / "s.txt";
    std::ofstream(script) << "4 tap 1 1\n";
    RunOptions o;
    o.headless = true;
    o.scriptPath = script.string();
    o.screenshotPath = (h.dir / "end.png").string();
    o.screenshotEvery = 2;
    o.screenshotDir = (h.dir / "every").string();
    std::string exits;
    h.engine->setAppEventHandler([&](const std::string& type) { exits += type; });
    EXPECT_EQ(HeadlessRunner(*h.engine).runWithOptions(o), 0);
    EXPECT_EQ(h.engine->frameCount(), 5u);
    EXPECT_TRUE(fs::exists(h.dir / "end.png"));
    EXPECT_TRUE(fs::exists(h.dir / "every" / "frame-000002.png"));
    EXPECT_TRUE(fs::exists(h.dir / "every" / "frame-000004.png"));
    EXPECT_FALSE(fs::exists(h.dir / "every" / "frame-000005.png"));
    EXPECT_EQ(exits, APP_EXITING);

    // The back key quits a run early unless the game prevents it.
    Harness q;
    HeadlessRunner runner(*q.engine);
    runner.setScript("2 key back\n");
    runner.runFrames(10);
    EXPECT_EQ(q.engine->frameCount(), 3u);
}

TEST(HeadlessRunner, badScriptsNameTheLineAndTheFault) {
    struct Case {
        const char* script;
        const char* expected;
    };
    const Case cases[] = {
        {"tap 1 2", "test.txt:1: a line starts with its frame number"},
        {"\n5 jump 1 2", "test.txt:2: unknown command \"jump\""},
        {"5 tap 1", "test.txt:1: wrong number of values for tap"},
        {"5 tap 1 y", "\"y\" is not a number"},
        {"5 key warp", "unknown key \"warp\""},
        {"5 drag 0 0 1 1 0", "a drag lasts at least 1 frame"},
        {"-1 tap 1 1", "frame number"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        std::string message = scriptError(c.script);
        EXPECT_NE(message.find(c.expected), std::string::npos) << message;
    }
    Harness h;
    EXPECT_THROW(HeadlessRunner(*h.engine).loadScript((h.dir / "none.txt").string()), std::runtime_error);
}
