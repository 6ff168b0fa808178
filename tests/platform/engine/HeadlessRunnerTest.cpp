/*
 * Runs text scripts through HeadlessRunner and checks what reached the game, what was saved and
 * how a run fails. Harness supplies a fresh engine, a temporary folder and a root whose log stamps
 * events with the engine's frame count, so tests can compare exact frames. scriptError gives the
 * message of a script refused at parsing, while runWithOptions reports faults met during play
 * through its exit code and failureMessage. Frames count from 0, so a script whose last line is at
 * frame 6 needs 7 of them.
 */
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
        // Process id plus counter keeps folders apart, both between test processes and between two
        // harnesses in one test.
        dir = fs::temp_directory_path() /
              ("quillmere_headless_" + std::to_string(::getpid()) + "_" + std::to_string(++counter));
        fs::create_directories(dir);
        RunOptions o;
        o.headless = true;
        o.windowWidth = w;
        o.windowHeight = h;
        engine = std::make_unique<Engine>(o);
        engine->setRoot(root, {});
        // A press that hits no object goes to the stage and does not pass through root, so a
        // screen-filling quad gives touches something under root to hit.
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
    static void Reset(Harness& h) { h.log.clear(); }
};

// Parses without running a frame. An empty result means the script was accepted; an exception not
// derived from runtime_error escapes to the test framework.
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
    // The shots folder does not exist yet, so the run has to create it for the picture to be found
    // below.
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
    // The two-frame drag splits (0,0) to (20,40) evenly: (10,20) at frame 4 and (20,40) at 5, with
    // the release in that same frame. Key 1 arrives as its character code, 49.
    EXPECT_EQ(h.log,
              (std::vector<std::string>{"1 began 10,20", "1 ended 10,20", "3 began 0,0", "4 moved 10,20",
                                        "5 moved 20,40", "5 ended 20,40", "6 key 49", "6 hover 5,5"}));
    EXPECT_TRUE(fs::exists(shot));
    EXPECT_EQ(Bitmap::loadPng(shot).width(), 64);
}

TEST(HeadlessRunner, runWithOptionsStopsAtTheScriptOrFramesAndSavesPictures) {
    Harness h;
    fs::path script = h.dir / "s.txt";
    // The temporary stream closes at the end of the statement, so the file is complete before the
    // runner opens it.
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
    // The last line is at 4, so five frames run. Pictures fall on counts 2 and 4; the end at 5 is
    // no multiple of 2.
    EXPECT_EQ(h.engine->frameCount(), 5u);
    EXPECT_TRUE(fs::exists(h.dir / "end.png"));
    EXPECT_TRUE(fs::exists(h.dir / "every" / "frame-000002.png"));
    EXPECT_TRUE(fs::exists(h.dir / "every" / "frame-000004.png"));
    EXPECT_FALSE(fs::exists(h.dir / "every" / "frame-000005.png"));
    // The handler appends, so a second exit event would make this comparison fail.
    EXPECT_EQ(exits, APP_EXITING);

    // The back key quits a run early unless the game prevents it.
    Harness q;
    HeadlessRunner runner(*q.engine);
    runner.setScript("2 key back\n");
    // Ten frames are allowed, but the key at frame 2 ends the run once that frame is finished,
    // leaving a count of 3.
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
        {"5 key 1e300", "unknown key \"1e300\""},
        {"5 key 4294967296", "unknown key"},
        {"-1 tap 1 1", "frame number"},
        {"1.5 tap 1 1",
         "test.txt:1: a line starts with its frame number, a whole number from 0 to 100000000"},
        {"1e300 tap 1 1", "frame number"},
        {"100000001 tap 1 1", "frame number"},
        {"nan tap 1 1", "frame number"},
        {"1 tap nan nan", "test.txt:1: a coordinate must be a finite number"},
        {"1 tap 1e300 -1e300", "a coordinate must be a finite number within 163840"},
        {"1 move inf 0", "a coordinate must be a finite number"},
        {"1 drag 0 0 nan 1 5", "a coordinate must be a finite number"},
        {"5 drag 0 0 1 1 0", "a drag lasts a whole number of frames from 1 to 100000"},
        {"5 drag 0 0 1 1 1e9", "a drag lasts a whole number of frames"},
        {"5 drag 0 0 1 1 nan", "a drag lasts a whole number of frames"},
        {"5 drag 0 0 1 1 inf", "a drag lasts a whole number of frames"},
        {"5 drag 0 0 1 1 2.5", "a drag lasts a whole number of frames"},
        {"99999999 drag 0 0 1 1 5", "the drag ends after frame 100000000"},
        {"1 resize nan nan", "test.txt:1: a screen size is a whole number from 1 to 16384"},
        {"1 resize 1e10 1e10", "a screen size is a whole number"},
        {"1 resize 40000 40000", "a screen size is a whole number"},
        {"1 resize 0 10", "a screen size is a whole number"},
        {"1 wheel inf", "a wheel turn is a finite number within 10000"},
        {"1 wheel nan", "a wheel turn is a finite number"},
        {"1 wait-state hub 0", "a wait lasts a whole number of frames from 1 to 100000000"},
        {"1 wait-state hub 1e9", "a wait lasts a whole number of frames"},
        {"1 wait-state hub", "wrong number of values for wait-state"},
        {"1 expect-text \"HERO'S KEEP", "test.txt:1: a quoted text is not closed"},
        {"1 expect-log \"\"", "expect-log needs a text"},
        {"1 expect-state base base", "wrong number of values for expect-state"},
        {"1 tap \"1\" 2", "\"1\" is not a number"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        std::string message = scriptError(c.script);
        // An accepted script gives an empty message, in which no expected text is found, so the
        // row fails.
        EXPECT_NE(message.find(c.expected), std::string::npos) << message;
    }
    Harness h;
    HeadlessRunner runner(*h.engine);
    EXPECT_THROW(runner.loadScript((h.dir / "none.txt").string()), HeadlessRunnerScript::Error);
    try {
        runner.loadScript(h.dir.string());
        ADD_FAILURE() << "a folder was read as a script";
    } catch (const HeadlessRunnerScript::Error& e) {
        EXPECT_NE(std::string(e.what()).find("a folder, not a script"), std::string::npos) << e.what();
    }
    // The screenshot path is checked when the script is set, before any frame runs.
    std::string toFolder = "1 screenshot " + h.dir.string() + "\n";
    EXPECT_NE(scriptError(toFolder).find("is a folder, not a picture file"), std::string::npos);
    // 1 << 20 is 1048576, so this script of bare newlines is one byte too long.
    EXPECT_NE(scriptError(std::string((1 << 20) + 1, '\n')).find("a script is at most 1048576 bytes"),
              std::string::npos);
}

TEST(HeadlessRunner, aTouchOutOfTheStagesReachFailsTheRunAtItsLine) {
    Harness h;  // a 64 x 96 screen is a 64 x 96 stage
    fs::path script = h.dir / "far.txt";
    // On this stage (640, -960) is ten times its size and still accepted, though it hits nothing
    // and logs nothing; 641 is one too far. The fault shows up in play, not at parsing, so the
    // first tap is logged before the run fails at frame 2, and the last tap is not played.
    std::ofstream(script) << "1 tap 5 5\n1 tap 640 -960\n2 tap 641 0\n3 tap 5 5\n";
    RunOptions o;
    o.headless = true;
    o.scriptPath = script.string();
    HeadlessRunner runner(*h.engine);
    EXPECT_EQ(runner.runWithOptions(o), HeadlessRunner::EXIT_BAD_INPUT);
    EXPECT_NE(runner.failureMessage().find("far.txt:3: tap falls outside the stage's reach"),
              std::string::npos)
        << runner.failureMessage();
    EXPECT_EQ(h.log, (std::vector<std::string>{"1 began 5,5", "1 ended 5,5"}));
}

TEST(HeadlessRunner, waitsHoldTheScriptsClockAndExpectationsFailAtTheirLine) {
    Harness h;
    std::string state = "menu";
    int framesRun = 0;
    h.engine->setRoot(h.root, [&](double) {
        // The 40th step is taken in frame 39 of the first case, so its script finds the new state
        // from frame 40 on.
        if (++framesRun == 40) state = "hub";
    });
    auto field = std::make_shared<TextField>(60, 20, "HERO'S KEEP");
    h.root->addChild(field);
    auto hidden = std::make_shared<TextField>(60, 20, "SECRET");
    hidden->visible = false;
    h.root->addChild(hidden);
    struct Case {
        const char* name;
        std::string script;
        int code;
        const char* message;
        uint64_t frames;
    };
    // In the first case the wait at 2 is met at frame 40, which moves later lines by 38: 3 becomes
    // 41, 4 becomes 42, and 43 frames run. In the second, 2 frames pass before the wait and 10
    // during it, giving 12. A failed expectation at 5 still finishes its frame, giving 6.
    const Case cases[] = {
        {"a wait that is met holds the lines after it",
         "2 wait-state hub 100\n3 tap 1 1\n3 expect-state hub\n3 expect-text \"HERO'S KEEP\"\n"
         "4 expect-log \"SET STATE: hub\"\n",
         0, "", 43},
        {"a wait that runs out", "2 wait-state hub 10\n3 tap 1 1\n", HeadlessRunner::EXIT_EXPECTATION_FAILED,
         "s.txt:1: state \"hub\" not reached in 10 frames (the state is \"menu\")", 12},
        {"an expected state", "5 expect-state hub\n", HeadlessRunner::EXIT_EXPECTATION_FAILED,
         "s.txt:1: expected the state \"hub\", found \"menu\"", 6},
        {"an expected log line", "\n5 expect-log \"SET STATE: base\"\n",
         HeadlessRunner::EXIT_EXPECTATION_FAILED, "s.txt:2: no log line holds \"SET STATE: base\"", 6},
        {"a hidden text", "5 expect-text SECRET\n", HeadlessRunner::EXIT_EXPECTATION_FAILED,
         "s.txt:1: no text on the screen holds \"SECRET\"", 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share the engine and its step callback, so the state and the step counter are
        // put back before a run.
        state = "menu";
        framesRun = 0;
        Harness::Reset(h);
        fs::path script = h.dir / "s.txt";
        std::ofstream(script) << c.script;
        RunOptions o;
        o.headless = true;
        o.scriptPath = script.string();
        HeadlessRunner runner(*h.engine);
        runner.setStateSource([&] { return state; });
        runner.noteLogLine("SET STATE: hub");
        uint64_t start = h.engine->frameCount();
        EXPECT_EQ(runner.runWithOptions(o), c.code);
        std::string message = runner.failureMessage();
        // Joining the folder to "s.txt:1: ..." yields the full script path followed by the line
        // number and the message.
        EXPECT_EQ(message, *c.message ? (h.dir / c.message).string() : "");
        EXPECT_EQ(h.engine->frameCount() - start, c.frames);
        if (c.code == 0) {
            // 41 is the engine's own running count, which still starts at 0 here because this case
            // comes first in the table.
            EXPECT_EQ(h.log, (std::vector<std::string>{"41 began 1,1", "41 ended 1,1"}));
        }
    }
}
