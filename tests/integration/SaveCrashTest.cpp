// The real game, run headless as a child process, saving over and over from its pause
// screen, is killed at random moments; every time, the save on disk must be whole.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <mutex>
#include <nlohmann/json.hpp>
#include <random>
#include <set>
#include <thread>
#include <vector>

#include "platform/Platform.h"
#include "services/SaveData.h"
#include "support/SavingGame.h"
#include "support/ScratchFolder.h"
#include "support/TestSeed.h"

namespace {

using nlohmann::json;
using Clock = std::chrono::steady_clock;

// Kills in all, shared by save folders that run side by side. A sanitizer build starts the
// game several times slower: it kills fewer times, in more folders at once.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_UNDEFINED__)
constexpr int KILLS = 64;
constexpr int FOLDERS = 8;
#else
constexpr int KILLS = 200;
constexpr int FOLDERS = 4;
#endif

pid_t startGame(const std::string& saveDir, const std::string& script) {
    std::string out = saveDir + "/../child.txt";
    pid_t child = fork();
    if (child == 0) {
        int sink = ::open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (sink >= 0) ::dup2(sink, 2);
        execl(QUILLMERE_EXECUTABLE, QUILLMERE_EXECUTABLE, "--headless", "--seed", "7", "--save-dir",
              saveDir.c_str(), "--script", script.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    return child;
}

void stop(pid_t child) {
    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);
}

// The ids of the bag's records, in any order: a child that sorted its bag lost nothing.
std::multiset<std::string> itemIds(const json& bag) {
    std::multiset<std::string> ids;
    if (!bag.is_array()) return ids;
    for (const json& cell : bag)
        if (cell.is_object()) ids.insert(cell.value("id", ""));
    return ids;
}

// One save folder holding the full game, killed `kills` times; what it found wrong.
struct Folder {
    std::string saveDir;
    int kills = 0;
    int changed = 0;
    std::vector<std::string> faults;

    std::string file() const { return saveDir + "/quillmeretest.json"; }

    // Milliseconds from the start of a child to its first save on this machine and build.
    int timeToFirstSave(const std::string& script) {
        std::string before = ScratchFolder::read(file());
        auto start = Clock::now();
        pid_t child = startGame(saveDir, script);
        while (ScratchFolder::read(file()) == before && Clock::now() - start < std::chrono::seconds(60))
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        int ms = static_cast<int>(
            std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count());
        stop(child);
        return ms;
    }

    void check(int kill, const json& full, const std::set<std::string>& keys) {
        auto fault = [&](const std::string& what) {
            faults.push_back("kill " + std::to_string(kill) + ": " + what);
        };
        std::string text = ScratchFolder::read(file());
        json stored = json::parse(text, nullptr, false);
        if (!stored.is_object() || !stored.contains("game") || !stored["game"].is_object())
            return fault("the save does not parse: " + text.substr(0, 120));
        const json& game = stored["game"];
        for (const std::string& key : keys)
            if (!game.contains(key)) fault("no key " + key);
        // The player's own game, whole: nothing the full game held is missing.
        for (const char* key : {"gold", "reset", "bosses", "clickPower", "agree", "zoom", "quests", "party"})
            if (game.value(key, json()) != full[key]) fault(std::string("changed key ") + key);
        // Every record of the full bag is still there (a child may have gained one meanwhile).
        std::multiset<std::string> bag = itemIds(game.value("inventory", json())),
                                   kept = itemIds(full["inventory"]);
        if (!std::includes(bag.begin(), bag.end(), kept.begin(), kept.end())) {
            std::string missing;
            for (const std::string& id : kept)
                if (bag.count(id) < kept.count(id)) missing += " " + id;
            fault("the bag changed; lost:" + missing + " (bag " + std::to_string(bag.size()) + ")");
        }
        for (const std::string& hero : SaveData::HERO_KEYS)
            if (game.value(hero, json()).value("level", json()) != full[hero]["level"])
                fault(hero + "'s level");
        std::string log = ScratchFolder::read(saveDir + "/" + Platform::LOG_FILE);
        if (log.find("could not be read") != std::string::npos || log.find("SAVE: key") != std::string::npos)
            fault("the load logged an error");
    }

    void run(const std::string& script, uint64_t seed, int firstSave, const json& full,
             const std::set<std::string>& keys) {
        std::mt19937 random(static_cast<std::mt19937::result_type>(seed));
        std::uniform_int_distribution<int> moment(firstSave * 4 / 5, firstSave * 3 / 2 + 300);
        json last = full;
        for (int kill = 0; kill < kills; ++kill) {
            pid_t child = startGame(saveDir, script);
            std::this_thread::sleep_for(std::chrono::milliseconds(moment(random)));
            stop(child);
            check(kill, full, keys);
            json now = json::parse(ScratchFolder::read(file()), nullptr, false);
            if (now.is_object() && now.value("game", json()) != last) ++changed;
            if (now.is_object()) last = now.value("game", json());
        }
    }
};

}  // namespace

TEST(SaveCrash, aGameKilledAtAnyMomentLeavesAWholeSave) {
    ScratchFolder scratch;
    json full;
    std::string script = scratch.file("saving.txt");
    std::string fullFile;
    {
        // A full game: agreed, gold, a bag of gear; played on the shipped data, as the
        // children play it.
        SavingGame game("Axe", 12000);
        fullFile = game.file;
        full = json::parse(fullFile)["game"];
        ScratchFolder::write(script, game.script);
    }
    std::set<std::string> keys;
    for (auto& [key, value] : full.items()) keys.insert(key);

    std::vector<Folder> folders(FOLDERS);
    for (int i = 0; i < FOLDERS; ++i) {
        folders[i].saveDir = scratch.file("run" + std::to_string(i) + "/save");
        std::filesystem::create_directories(folders[i].saveDir);
        ScratchFolder::write(folders[i].file(), fullFile);
        folders[i].kills = KILLS / FOLDERS;
    }
    // Measured with every folder's child starting at once, as they will run.
    std::vector<int> firstSaves(FOLDERS);
    std::vector<std::thread> probes;
    for (int i = 0; i < FOLDERS; ++i)
        probes.emplace_back([&, i] { firstSaves[i] = folders[i].timeToFirstSave(script); });
    for (std::thread& probe : probes) probe.join();
    std::sort(firstSaves.begin(), firstSaves.end());
    int firstSave = firstSaves[FOLDERS / 2];
    for (Folder& folder : folders) ScratchFolder::write(folder.file(), fullFile);
    std::vector<std::thread> runs;
    for (int i = 0; i < FOLDERS; ++i)
        runs.emplace_back([&, i] { folders[i].run(script, TestSeed::value() + i, firstSave, full, keys); });
    for (std::thread& run : runs) run.join();

    int changed = 0;
    for (const Folder& folder : folders) {
        SCOPED_TRACE(folder.saveDir);
        for (const std::string& fault : folder.faults) ADD_FAILURE() << fault;
        for (const auto& entry : std::filesystem::directory_iterator(folder.saveDir))
            EXPECT_EQ(entry.path().filename().string().find("damaged"), std::string::npos) << entry.path();
        changed += folder.changed;
    }
    EXPECT_GT(changed, KILLS / 3) << "the children saved between the kills (first save after " << firstSave
                                  << " ms)";
}
