/*
 * Runs the whole program in process through its launcher, with command-line arguments and captured
 * output, and checks the exit code and the messages. The codes seen here are 0 for success, 1 for
 * a picture that could not be written, 2 for bad arguments or a save folder already in use, and 3
 * for a script whose check or wait failed. Each test works in a scratch folder whose "save"
 * subfolder holds the player's data.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/Launcher.h"
#include "platform/storage/SaveFolderLock.h"
#include "support/ScratchFolder.h"
#include "support/TestSeed.h"

namespace {

struct Outcome {
    int code = 0;
    std::string out, err;
};

// A headless run of the whole program, as the command line would start it.
Outcome launch(const ScratchFolder& folder, std::vector<std::string> args) {
    // The common flags go in front of the test's own. The seed comes from the test run, and the
    // save folder is shared by launches that use the same scratch folder.
    args.insert(args.begin(), {"--headless", "--save-dir", folder.file("save"), "--seed",
                               std::to_string(TestSeed::value())});
    std::ostringstream out, err;
    int code = Launcher::run(args, "quillmere", out, err, true);
    return {code, out.str(), err.str()};
}

}  // namespace

TEST(Launcher, badFlagsAndScriptsNameTheFaultAndExitWithTwo) {
    ScratchFolder folder;
    std::ofstream(folder.file("bad.txt")) << "10 tap 160 240\n20 resize 40000 40000\n";
    std::ofstream(folder.file("far.txt")) << "10 tap 3201 0\n";
    // The largest 32-bit signed number. It can be read as a number, so the fault reported is an
    // unknown key and not a bad number.
    std::ofstream(folder.file("key.txt")) << "10 key 2147483647\n";
    std::filesystem::create_directories(folder.file("pictures"));
    struct Case {
        std::vector<std::string> args;
        int code;
        std::string message;
    };
    const Case cases[] = {
        {{"--frames", "0"},
         2,
         "quillmere: --frames needs a whole number from 1 to 100000000, not \"0\" (see --help)"},
        {{"--screenshot-every", "2147483648", "dir"}, 2, "--screenshot-every needs a whole number from 1 to"},
        {{"--show-floor", "sandy", "99999"}, 2, "--show-floor needs a whole number from 1 to 999"},
        {{"--show-floor", "nowhere", "3"}, 2, "quillmere: no dungeon \"nowhere\""},
        {{"--script", folder.path}, 2, "quillmere: " + folder.path + ": a folder, not a script"},
        {{"--script", folder.file("none.txt")}, 2, "none.txt: cannot open the script"},
        {{"--script", folder.file("bad.txt")},
         2,
         "quillmere: " + folder.file("bad.txt") + ":2: a screen size is a whole number from 1 to 16384"},
        {{"--script", folder.file("far.txt")}, 2, "far.txt:1: tap falls outside the stage's reach"},
        {{"--frames", "5", "--screenshot", folder.file("pictures")}, 2, "a folder, not a picture file"},
        {{"--script", folder.file("key.txt")}, 2, "key.txt:1: unknown key \"2147483647\""},
        // A picture that cannot be written fails the run.
        {{"--frames", "5", "--screenshot", folder.file("key.txt") + "/end.png"},
         1,
         "cannot save the end picture"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        Outcome run = launch(folder, c.args);
        EXPECT_EQ(run.code, c.code);
        // Only a part of the error text is looked for, so rows may give just the telling words.
        EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
        // These runs are headless already, so advice to run headless would make no sense.
        EXPECT_EQ(run.err.find("run headless instead"), std::string::npos) << run.err;
    }
}

TEST(Launcher, aScriptWaitsForTheHubAndChecksWhatItShowsOrFailsWithThree) {
    // A new player taps through the story's first lines to reach the keep's "base" state.
    const std::string toHub =
        "60 tap 160 322\n61 wait-state wait 600\n110 tap 160 250\n160 tap 160 250\n"
        "210 tap 160 250\n260 tap 160 250\n261 wait-state base 100\n";
    struct Case {
        const char* name;
        std::string script;
        int code;
        std::string message;
    };
    const Case cases[] = {
        {"the title's play button leads to the hub",
         "30 expect-state menu\n" + toHub + "262 expect-state base\n262 expect-log \"SET STATE: base\"\n", 0,
         ""},
        {"a state the run is not in", toHub + "262 expect-state dungeon\n", 3,
         ":8: expected the state \"dungeon\", found \"base\""},
        {"a text the hub no longer shows", toHub + "# the title is gone\n262 expect-text PLAY\n", 3,
         ":9: no text on the screen holds \"PLAY\""},
        {"a wait for a state that never comes", "1 wait-state dungeon 30\n", 3,
         ":1: state \"dungeon\" not reached in 30 frames (the state is \"menu\")"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each run a new player, who agreed to the terms on an earlier start: the title shows
        // play at once.
        ScratchFolder folder;
        std::filesystem::create_directories(folder.file("save"));
        std::ofstream(folder.file("save") + "/quillmeretest.json") << R"({"game": {"agree": true}})";
        std::string script = folder.file("run.txt");
        std::ofstream(script) << c.script;
        Outcome run = launch(folder, {"--script", script, "--screenshot", folder.file("end.png")});
        EXPECT_EQ(run.code, c.code) << run.err;
        // The error output is compared as a whole, so a passing script must leave it empty and a
        // failing one must write exactly one line.
        EXPECT_EQ(run.err, c.message.empty() ? "" : "quillmere: " + script + c.message + "\n");
        // The last picture is kept even when the run failed.
        EXPECT_TRUE(std::filesystem::exists(folder.file("end.png")));
        std::filesystem::remove(folder.file("end.png"));
    }
}

TEST(Launcher, aSecondGameOnTheSameSaveFolderRefusesToStartAndTouchesNothing) {
    ScratchFolder folder;
    std::filesystem::create_directories(folder.file("save"));
    std::string save = folder.file("save") + "/quillmeretest.json";
    std::ofstream(save) << R"({"game": {"agree": true, "gold": 5}})";
    // Listed before the lock is taken, so that the lock file is the one new name expected later.
    std::vector<std::string> before;
    for (const auto& entry : std::filesystem::directory_iterator(folder.file("save")))
        before.push_back(entry.path().filename().string());
    {
        // Stands for the first running game. The lock is held until the end of this block, and the
        // launch after the block depends on its release.
        SaveFolderLock first(folder.file("save"));
        Outcome second = launch(folder, {"--frames", "5"});
        EXPECT_EQ(second.code, 2);
        EXPECT_NE(second.err.find("quillmere: already running from this save folder"), std::string::npos)
            << second.err;
        std::vector<std::string> after;
        for (const auto& entry : std::filesystem::directory_iterator(folder.file("save")))
            after.push_back(entry.path().filename().string());
        EXPECT_EQ(after.size(), before.size() + 1) << "only the lock file is new: no log, no store";
        // Compared letter by letter, so even rewriting the same data in another layout would fail.
        EXPECT_EQ(ScratchFolder::read(save), R"({"game": {"agree": true, "gold": 5}})");
    }
    EXPECT_EQ(launch(folder, {"--frames", "5"}).code, 0) << "the folder is free once the first game ends";
}

TEST(Launcher, helpAndVersionGoToTheOutput) {
    ScratchFolder folder;
    Outcome help = launch(folder, {"--help"});
    EXPECT_EQ(help.code, 0);
    // The spacing is part of the match, so a new layout of the help text has to be followed here.
    EXPECT_NE(help.out.find("--show-floor DUNGEON N   lay floor N (1-999)"), std::string::npos);
    EXPECT_NE(launch(folder, {"--version"}).out.find(QUILLMERE_VERSION), std::string::npos);
}
