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
#include <thread>
#include <vector>

#include "platform/Platform.h"
#include "platform/storage/SaveFolderLock.h"
#include "services/SaveData.h"
#include "support/SavingGame.h"
#include "support/ScratchFolder.h"
#include "support/TestSeed.h"

namespace {

using nlohmann::json;
using Steady = std::chrono::steady_clock;

// A sanitizer build starts the game several times slower: it races fewer rounds.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_UNDEFINED__)
constexpr double SLOWER = 6;
constexpr int ROUNDS = 3;
#else
// Stretches the time windows and the memory limit below. At 1 the random kill comes within 1200 ms
// and the oversized save may cost 2 seconds; at 6 these become 7200 ms and 12 seconds.
constexpr double SLOWER = 1;
constexpr int ROUNDS = 10;
#endif

struct Child {
    pid_t pid = -1;
    std::string err;  // where its error output goes
};

// How a child ended, as finish fills it in. A normal exit sets code and leaves signal at 0; a
// child ended by SIGKILL keeps code at -1 and has signal 9.
struct Ended {
    int code = -1;   // the exit code, or -1 when a signal ended it
    int signal = 0;  // the signal that ended it
    double seconds = 0;
    // The peak resident size from wait4, which Linux reports in kilobytes.
    long maxMemoryKb = 0;
    std::string err;
};

// Returns as soon as the child is forked, without waiting. Each child must later go through
// finish, which reaps it and reads its error output.
Child start(const std::string& saveDir, const std::string& script, const std::string& err,
            rlim_t fileSizeLimit = RLIM_INFINITY) {
    Child child{-1, err};
    child.pid = fork();
    if (child.pid == 0) {
        // Truncated on opening, so a path used again in the next round holds only that round's
        // output. If the file cannot be opened, the child still runs and writes to the test's own
        // error output.
        int sink = ::open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (sink >= 0) ::dup2(sink, 2);
        // Set between fork and exec, so it binds the game and not the test process. The soft and
        // hard limits are equal, which keeps an ordinary process from raising its limit again.
        if (fileSizeLimit != RLIM_INFINITY) {
            rlimit limit{fileSizeLimit, fileSizeLimit};
            setrlimit(RLIMIT_FSIZE, &limit);
        }
        // On success execl does not return. The cast on the last argument matters: a variadic call
        // needs a real null pointer to mark the end of the list.
        execl(QUILLMERE_EXECUTABLE, QUILLMERE_EXECUTABLE, "--headless", "--seed", "7", "--save-dir",
              saveDir.c_str(), "--script", script.c_str(), static_cast<char*>(nullptr));
        // Reached only when the game could not be started. _exit skips the exit handlers and
        // buffered output copied from the test process, and 127 then shows up as the exit code.
        _exit(127);
    }
    return child;
}

// Blocks until the child has ended. wait4 is used because it gives the resource usage of this one
// child along with its status.
Ended finish(const Child& child, Steady::time_point started) {
    int status = 0;
    rusage usage{};
    wait4(child.pid, &status, 0, &usage);
    Ended ended;
    ended.seconds = std::chrono::duration<double>(Steady::now() - started).count();
    ended.maxMemoryKb = usage.ru_maxrss;
    if (WIFEXITED(status)) ended.code = WEXITSTATUS(status);
    if (WIFSIGNALED(status)) ended.signal = WTERMSIG(status);
    // Read after the wait, when the child can write no more, so the text is complete.
    ended.err = ScratchFolder::read(child.err);
    return ended;
}

std::string saveFile(const std::string& saveDir) {
    return saveDir + "/quillmeretest.json";
}

// Parsing without exceptions turns broken text into a value that is not an object, so a cut file
// gives false instead of throwing. A missing gold counts as 0 and fails the comparison too.
bool holdsAWholeGame(const std::string& text) {
    json stored = json::parse(text, nullptr, false);
    return stored.is_object() && stored.contains("game") && stored["game"].is_object() &&
           stored["game"].value("gold", 0.0) == SavingGame::GOLD;
}

// Moves on by one character after each match, so overlapping matches count: "aa" is found twice in
// "aaa".
int countOf(const std::string& text, const std::string& part) {
    int n = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
    return n;
}

}  // namespace

TEST(SaveFolder, aSecondGameOnTheFolderRefusesAndTheFirstKeepsSavingWholeUntilItIsKilled) {
    ScratchFolder scratch;
    SavingGame full("Axe", 12000);
    std::string saveDir = scratch.file("save");
    std::filesystem::create_directories(saveDir);
    std::string saving = scratch.file("saving.txt"), second = scratch.file("second.txt");
    ScratchFolder::write(saving, full.script);
    ScratchFolder::write(second, "10 expect-state menu\n");
    ScratchFolder::write(saveFile(saveDir), full.file);
    std::mt19937 random(static_cast<std::mt19937::result_type>(TestSeed::value()));
    std::uniform_int_distribution<int> moment(0, static_cast<int>(1200 * SLOWER));
    const int rounds = ROUNDS;
    int saved = 0;
    for (int round = 0; round < rounds; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        std::filesystem::remove(saveDir + "/" + Platform::BACKEND_FILE);
        // The log's appearance is the sign that this round's first game is up. A log left from the
        // previous round would end the wait below at once, and the second game could then win the
        // folder.
        std::filesystem::remove(saveDir + "/" + Platform::LOG_FILE);
        Child first = start(saveDir, saving, scratch.file("first.txt"));
        // The first game holds the folder once its log is open.
        auto began = Steady::now();
        while (!std::filesystem::exists(saveDir + "/" + Platform::LOG_FILE) &&
               Steady::now() - began < std::chrono::seconds(30))
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        auto secondStarted = Steady::now();
        // The second game is waited for to its end while the first still runs, so the refusal is
        // seen with the folder really held.
        Ended refused = finish(start(saveDir, second, scratch.file("second-err.txt")), secondStarted);
        EXPECT_EQ(refused.code, 2);
        EXPECT_NE(refused.err.find("quillmere: already running from this save folder"), std::string::npos)
            << refused.err;
        std::this_thread::sleep_for(std::chrono::milliseconds(moment(random)));
        ::kill(first.pid, SIGKILL);
        // Only the reaping matters here. Once it returns the killed game is gone, so nothing
        // changes the folder during the checks below.
        finish(first, began);

        EXPECT_TRUE(holdsAWholeGame(ScratchFolder::read(saveFile(saveDir)))) << "a whole save after the kill";
        std::string log = ScratchFolder::read(saveDir + "/" + Platform::LOG_FILE);
        EXPECT_EQ(log.find("SAVE FAILED"), std::string::npos) << "every save of the first game succeeds";
        // The log is deleted at the start of each round, so this adds only the current round's
        // saves.
        saved += countOf(log, SaveData::SAVED_LINE);
        for (const auto& entry : std::filesystem::directory_iterator(saveDir))
            EXPECT_EQ(entry.path().filename().string().find("damaged"), std::string::npos) << entry.path();
    }
    // Ten rounds need at least eleven saves in all, so a game that saved just once per round would
    // not pass.
    EXPECT_GT(saved, rounds) << "the first games saved while the second ones were refused";
}

TEST(SaveFolder, aWriteTheDiskRefusesKeepsTheOldSaveAndTheRunGoesOn) {
    ScratchFolder scratch;
    // Long item names make the save far larger than what the rest of the run writes.
    SavingGame full(std::string(12000, 'A'), 3);
    std::string saveDir = scratch.file("save");
    std::filesystem::create_directories(saveDir);
    ScratchFolder::write(saveFile(saveDir), full.file);
    std::string script = scratch.file("saving.txt");
    ScratchFolder::write(script, full.script);
    // Slightly below the size of the existing save: a rewrite of the same size hits the limit,
    // while the much smaller log and error files stay under it.
    rlim_t limit = full.file.size() - 1000;
    ASSERT_GT(limit, 200'000u);
    auto began = Steady::now();
    Ended run = finish(start(saveDir, script, scratch.file("err.txt"), limit), began);
    // Passing the limit raises SIGXFSZ, which ends a process by default. Only if the game does not
    // die of it does the write return an error that can be reported.
    EXPECT_EQ(run.signal, 0) << "not ended by the size signal";
    // On failure only the last 2000 characters are printed: an output of 2500 is shown from
    // position 500.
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
    // Reserved a little above the final size, so the loop does not copy the growing text again and
    // again.
    text.reserve(101u << 20);
    while (text.size() < (100u << 20)) text += record + ",";
    // The last record has no comma after it and all brackets are closed, so the text is valid
    // JSON. Its size is then the only ground for refusing it.
    text += record + "]}}";
    ScratchFolder::write(saveFile(saveDir), text);
    std::string script = scratch.file("title.txt");
    ScratchFolder::write(script,
                         "10 expect-state menu\n20 expect-text \"Your saved game could not be read\"\n" +
                             std::string("21 screenshot ") + scratch.file("title.png") + "\n");
    // The same run on a small save, for what the machine takes anyway at this moment.
    std::string smallDir = scratch.file("small");
    std::filesystem::create_directories(smallDir);
    ScratchFolder::write(saveFile(smallDir), R"({"agree":true,"game":{"agree":true,"gold":5}})");
    std::string plain = scratch.file("plain.txt");
    ScratchFolder::write(plain, "10 expect-state menu\n21 screenshot " + scratch.file("plain.png") + "\n");
    auto baseStart = Steady::now();
    Ended base = finish(start(smallDir, plain, scratch.file("base-err.txt")), baseStart);
    // The baseline must succeed, because its time is subtracted below and a child that failed
    // early would make it meaningless.
    ASSERT_EQ(base.code, 0) << base.err;

    auto began = Steady::now();
    Ended run = finish(start(saveDir, script, scratch.file("err.txt")), began);
    EXPECT_EQ(run.code, 0) << run.err;
    // Only the extra time counts: 1.5 seconds for the small save and 3 for the large one give 1.5,
    // which passes at a factor of 1.
    EXPECT_LT(run.seconds - base.seconds, 2 * SLOWER) << "refused within two seconds";
    // The limit is 204800 KB at a factor of 1, for the whole process. Parsing the more than one
    // million records into a tree would go far beyond it.
    EXPECT_LT(run.maxMemoryKb, static_cast<long>(200 * 1024 * SLOWER));
    EXPECT_NE(run.err.find("unreadable (larger than 8 MB)"), std::string::npos) << "the reason is given";
    EXPECT_EQ(std::filesystem::file_size(saveDir + "/quillmeretest.damaged-1.json"), text.size())
        << "kept aside whole";
    json now = json::parse(ScratchFolder::read(saveFile(saveDir)), nullptr, false);
    ASSERT_TRUE(now.is_object());
    // A missing gold reads as 0, so this line rules out just one thing: that the 5 from the
    // oversized file was taken over.
    EXPECT_NE(now["game"].value("gold", 0.0), 5) << "a new game";
    // The screenshot is the script's last step, so its file shows that the run got past the
    // notice.
    EXPECT_TRUE(std::filesystem::exists(scratch.file("title.png")));
}
