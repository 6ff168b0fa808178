// The real game, run headless as a child process, on a save folder that goes wrong: a
// second game started on it, a disk that refuses the write, a save far too large. The
// player's save survives each, and the game says what happened.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <random>
#include <sstream>
#include <thread>
#include <vector>

#include "frame/Director.h"
#include "interface/TitleAndPause.h"
#include "interface/UI.h"
#include "platform/Platform.h"
#include "platform/engine/Image.h"
#include "platform/storage/SaveFolderLock.h"
#include "player/Gold.h"
#include "player/Inventory.h"
#include "player/Player.h"
#include "services/SaveData.h"
#include "support/GameHarness.h"
#include "support/ScratchFolder.h"
#include "support/TestSeed.h"

namespace {

using nlohmann::json;
using Steady = std::chrono::steady_clock;

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_UNDEFINED__)
constexpr double SLOWER = 6;
#else
constexpr double SLOWER = 1;
#endif

struct Child {
    pid_t pid = -1;
    std::string err;  // where its error output goes
};

struct Ended {
    int code = -1;   // the exit code, or -1 when a signal ended it
    int signal = 0;  // the signal that ended it
    double seconds = 0;
    long maxMemoryKb = 0;
    std::string err;
};

Child start(const std::string& saveDir, const std::string& script, const std::string& err,
            rlim_t fileSizeLimit = RLIM_INFINITY) {
    Child child{-1, err};
    child.pid = fork();
    if (child.pid == 0) {
        int sink = ::open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (sink >= 0) ::dup2(sink, 2);
        if (fileSizeLimit != RLIM_INFINITY) {
            rlimit limit{fileSizeLimit, fileSizeLimit};
            setrlimit(RLIMIT_FSIZE, &limit);
        }
        execl(QUILLMERE_EXECUTABLE, QUILLMERE_EXECUTABLE, "--headless", "--seed", "7", "--save-dir",
              saveDir.c_str(), "--script", script.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    return child;
}

Ended finish(const Child& child, Steady::time_point started) {
    int status = 0;
    rusage usage{};
    wait4(child.pid, &status, 0, &usage);
    Ended ended;
    ended.seconds = std::chrono::duration<double>(Steady::now() - started).count();
    ended.maxMemoryKb = usage.ru_maxrss;
    if (WIFEXITED(status)) ended.code = WEXITSTATUS(status);
    if (WIFSIGNALED(status)) ended.signal = WTERMSIG(status);
    ended.err = ScratchFolder::read(child.err);
    return ended;
}

// A full game (gold, a bag of long-named gear) saved on the shipped data, and a script that
// plays it to the hub and then saves from the pause screen again and again.
struct FullGame {
    std::string file;    // the save file's text
    std::string script;  // the saving script's text

    explicit FullGame(int nameLength, int saves) {
        GameHarness harness(false, TestSeed::value());
        harness.enterHub();
        harness.frames(5);
        Player& player = *harness.director().player;
        player.gold->amount = 4321;
        for (int i = 0; i < 20; ++i)
            player.inventory->add(ItemRecord(json{{"id", "axe" + std::to_string(i)},
                                                  {"name", std::string(nameLength, 'A' + i % 26)},
                                                  {"type", "weapon"}}),
                                  false);
        harness.director().savedata->save();
        json whole = json::parse(ScratchFolder::read(harness.options.saveDir + "/quillmeretest.json"));
        whole["game"]["time"] = static_cast<double>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                                        std::chrono::system_clock::now().time_since_epoch())
                                                        .count());
        file = whole.dump();
        Rect pause = harness.director().ui->pauseBtn->getBounds(nullptr);
        Rect save = harness.director().ui->titleAndPause->saveBtn->getBounds(nullptr);
        std::ostringstream text;
        text << "40 tap 160 322\n41 wait-state base 600\n";
        for (int frame = 100, i = 0; i < saves; ++i, frame += 7) {
            text << frame << " tap " << pause.x + pause.width / 2 << " " << pause.y + pause.height / 2
                 << "\n";
            text << frame + 3 << " tap " << save.x + save.width / 2 << " " << save.y + save.height / 2
                 << "\n";
            text << frame + 5 << " tap 20 470\n";
        }
        script = text.str();
    }
};

std::string saveFile(const std::string& saveDir) {
    return saveDir + "/quillmeretest.json";
}

bool holdsAWholeGame(const std::string& text) {
    json stored = json::parse(text, nullptr, false);
    return stored.is_object() && stored.contains("game") && stored["game"].is_object() &&
           stored["game"].value("gold", 0.0) == 4321;
}

int countOf(const std::string& text, const std::string& part) {
    int n = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
    return n;
}

}  // namespace

TEST(SaveFolder, aSecondGameOnTheFolderRefusesAndTheFirstKeepsSavingWholeUntilItIsKilled) {
    ScratchFolder scratch;
    FullGame full(8, 12000);
    std::string saveDir = scratch.file("save");
    std::filesystem::create_directories(saveDir);
    std::string saving = scratch.file("saving.txt"), second = scratch.file("second.txt");
    ScratchFolder::write(saving, full.script);
    ScratchFolder::write(second, "10 expect-state menu\n");
    ScratchFolder::write(saveFile(saveDir), full.file);
    std::mt19937 random(static_cast<std::mt19937::result_type>(TestSeed::value()));
    std::uniform_int_distribution<int> moment(0, static_cast<int>(1200 * SLOWER));
    const int rounds = 10;
    int saved = 0;
    for (int round = 0; round < rounds; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        std::filesystem::remove(saveDir + "/" + Platform::BACKEND_FILE);
        std::filesystem::remove(saveDir + "/" + Platform::LOG_FILE);
        Child first = start(saveDir, saving, scratch.file("first.txt"));
        // The first game holds the folder once its log is open.
        auto began = Steady::now();
        while (!std::filesystem::exists(saveDir + "/" + Platform::LOG_FILE) &&
               Steady::now() - began < std::chrono::seconds(30))
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        auto secondStarted = Steady::now();
        Ended refused = finish(start(saveDir, second, scratch.file("second-err.txt")), secondStarted);
        EXPECT_EQ(refused.code, 2);
        EXPECT_NE(refused.err.find("quillmere: already running from this save folder"), std::string::npos)
            << refused.err;
        std::this_thread::sleep_for(std::chrono::milliseconds(moment(random)));
        ::kill(first.pid, SIGKILL);
        finish(first, began);

        EXPECT_TRUE(holdsAWholeGame(ScratchFolder::read(saveFile(saveDir)))) << "a whole save after the kill";
        std::string log = ScratchFolder::read(saveDir + "/" + Platform::LOG_FILE);
        EXPECT_EQ(log.find("SAVE FAILED"), std::string::npos) << "every save of the first game succeeds";
        saved += countOf(log, SaveData::SAVED_LINE);
        for (const auto& entry : std::filesystem::directory_iterator(saveDir))
            EXPECT_EQ(entry.path().filename().string().find("damaged"), std::string::npos) << entry.path();
    }
    EXPECT_GT(saved, rounds) << "the first games saved while the second ones were refused";
}

TEST(SaveFolder, aWriteTheDiskRefusesKeepsTheOldSaveAndTheRunGoesOn) {
    ScratchFolder scratch;
    // Long item names make the save far larger than what the rest of the run writes.
    FullGame full(12000, 3);
    std::string saveDir = scratch.file("save");
    std::filesystem::create_directories(saveDir);
    ScratchFolder::write(saveFile(saveDir), full.file);
    std::string script = scratch.file("saving.txt");
    ScratchFolder::write(script, full.script);
    rlim_t limit = full.file.size() - 1000;
    ASSERT_GT(limit, 200'000u);
    auto began = Steady::now();
    Ended run = finish(start(saveDir, script, scratch.file("err.txt"), limit), began);
    EXPECT_EQ(run.signal, 0) << "not ended by the size signal";
    EXPECT_EQ(run.code, 0) << run.err.substr(run.err.size() > 2000 ? run.err.size() - 2000 : 0);
    EXPECT_EQ(ScratchFolder::read(saveFile(saveDir)), full.file) << "the old save, byte for byte";
    EXPECT_GE(countOf(run.err, "SAVE FAILED: storage flush failed"), 3);
    EXPECT_NE(run.err.find("File too large"), std::string::npos);
}

TEST(SaveFolder, aSaveFarTooLargeIsKeptAsideUnreadAndANewGameStarts) {
    ScratchFolder scratch;
    std::string saveDir = scratch.file("save");
    std::filesystem::create_directories(saveDir);
    // 100 MB of bag records, as a hand-edited or hostile file could hold.
    std::string record = R"({"id":"axe","name":"Axe","type":"weapon","attackDamage":5,"level":3,"price":10})";
    std::string text = R"({"agree":true,"game":{"agree":true,"gold":5,"inventory":[)";
    text.reserve(101u << 20);
    while (text.size() < (100u << 20)) text += record + ",";
    text += record + "]}}";
    ScratchFolder::write(saveFile(saveDir), text);
    std::string script = scratch.file("title.txt");
    ScratchFolder::write(script,
                         "10 expect-state menu\n20 expect-text \"Your saved game could not be read\"\n" +
                             std::string("21 screenshot ") + scratch.file("title.png") + "\n");
    auto began = Steady::now();
    Ended run = finish(start(saveDir, script, scratch.file("err.txt")), began);
    EXPECT_EQ(run.code, 0) << run.err;
    EXPECT_LT(run.seconds, 2 * SLOWER);
    EXPECT_LT(run.maxMemoryKb, static_cast<long>(200 * 1024 * SLOWER));
    EXPECT_NE(run.err.find("unreadable (larger than 8 MB)"), std::string::npos) << "the reason is given";
    EXPECT_EQ(std::filesystem::file_size(saveDir + "/quillmeretest.damaged-1.json"), text.size())
        << "kept aside whole";
    json now = json::parse(ScratchFolder::read(saveFile(saveDir)), nullptr, false);
    ASSERT_TRUE(now.is_object());
    EXPECT_NE(now["game"].value("gold", 0.0), 5) << "a new game";
    EXPECT_TRUE(std::filesystem::exists(scratch.file("title.png")));
}
