// The real game, run headless as a child process, saving over and over from its pause
// screen, is killed at random moments; every time, the save on disk must be whole.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <random>
#include <set>
#include <sstream>
#include <thread>

#include "frame/Director.h"
#include "interface/TitleAndPause.h"
#include "interface/UI.h"
#include "platform/Platform.h"
#include "platform/engine/Image.h"
#include "player/Gold.h"
#include "player/Inventory.h"
#include "player/Player.h"
#include "services/SaveData.h"
#include "support/GameHarness.h"
#include "support/ScratchFolder.h"
#include "support/TestSeed.h"

namespace {

using nlohmann::json;

constexpr int KILLS = 200;

// Plays to the hub, then pause, save, resume, again and again.
std::string savingScript(const Rect& pauseButton, const Rect& saveButton) {
    std::ostringstream script;
    script << "40 tap 160 322\n41 wait-state base 600\n";
    double px = pauseButton.x + pauseButton.width / 2, py = pauseButton.y + pauseButton.height / 2;
    double sx = saveButton.x + saveButton.width / 2, sy = saveButton.y + saveButton.height / 2;
    for (int frame = 100, i = 0; i < 12000; ++i, frame += 7) {
        script << frame << " tap " << px << " " << py << "\n";
        script << frame + 3 << " tap " << sx << " " << sy << "\n";
        script << frame + 5 << " tap 20 470\n";
    }
    return script.str();
}

// The ids of the items in a saved bag, cell by cell.
std::vector<std::string> itemIds(const json& bag) {
    std::vector<std::string> ids;
    for (const json& cell : bag) ids.push_back(cell.value("id", ""));
    return ids;
}

pid_t startGame(const std::string& saveDir, const std::string& script) {
    pid_t child = fork();
    if (child == 0) {
        std::string out = saveDir + "/../child.txt";
        FILE* sink = std::freopen(out.c_str(), "w", stderr);
        (void)sink;
        execl(QUILLMERE_EXECUTABLE, QUILLMERE_EXECUTABLE, "--headless", "--seed", "7", "--save-dir",
              saveDir.c_str(), "--script", script.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    return child;
}

}  // namespace

TEST(SaveCrash, aGameKilledAtAnyMomentLeavesAWholeSave) {
    ScratchFolder folder;
    std::string saveDir = folder.file("save");
    std::filesystem::create_directories(saveDir);
    json full;
    std::string script = folder.file("saving.txt");
    {
        // A full game: agreed, gold, a bag of gear; and where the buttons stand.
        GameHarness harness(true, TestSeed::value());
        harness.enterHub();
        harness.frames(5);
        Player& player = *harness.director().player;
        player.gold->amount = 4321;
        for (int i = 0; i < 20; ++i)
            player.inventory->add(
                ItemRecord(json{{"id", "axe" + std::to_string(i)}, {"name", "Axe"}, {"type", "weapon"}}),
                false);
        harness.director().savedata->save();
        full = harness.director().savedata->stored();
        std::filesystem::copy_file(harness.options.saveDir + "/quillmeretest.json",
                                   saveDir + "/quillmeretest.json");
        ScratchFolder::write(script,
                             savingScript(harness.director().ui->pauseBtn->getBounds(nullptr),
                                          harness.director().ui->titleAndPause->saveBtn->getBounds(nullptr)));
    }
    std::set<std::string> keys;
    for (auto& [key, value] : full.items())
        if (key != "time" && key != "playerId") keys.insert(key);

    // How long a child takes to its first save on this machine (and build): the kills fall
    // from a little before it to well into the saving.
    int firstSave = 0;
    {
        std::string before = ScratchFolder::read(saveDir + "/quillmeretest.json");
        auto start = std::chrono::steady_clock::now();
        pid_t child = startGame(saveDir, script);
        ASSERT_GT(child, 0);
        while (ScratchFolder::read(saveDir + "/quillmeretest.json") == before &&
               std::chrono::steady_clock::now() - start < std::chrono::seconds(30))
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        firstSave = static_cast<int>(
            std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start)
                .count());
        ::kill(child, SIGKILL);
        ::waitpid(child, nullptr, 0);
    }
    std::mt19937 random(static_cast<std::mt19937::result_type>(TestSeed::value()));
    std::uniform_int_distribution<int> moment(firstSave * 4 / 5, firstSave + 300);
    int changed = 0;
    json last = full;
    for (int kill = 0; kill < KILLS; ++kill) {
        SCOPED_TRACE("kill " + std::to_string(kill));
        pid_t child = startGame(saveDir, script);
        ASSERT_GT(child, 0);
        std::this_thread::sleep_for(std::chrono::milliseconds(moment(random)));
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);

        std::string text = ScratchFolder::read(saveDir + "/quillmeretest.json");
        json stored = json::parse(text, nullptr, false);
        ASSERT_TRUE(stored.is_object()) << "the save does not parse:\n" << text.substr(0, 200);
        ASSERT_TRUE(stored.contains("game") && stored["game"].is_object());
        const json& game = stored["game"];
        for (const std::string& key : keys) ASSERT_TRUE(game.contains(key)) << key;
        // The player's own game, whole: nothing the full game held is missing.
        for (const char* key : {"gold", "reset", "bosses", "clickPower", "agree", "zoom", "quests", "party"})
            EXPECT_EQ(game[key], full[key]) << key;
        EXPECT_EQ(itemIds(game["inventory"]), itemIds(full["inventory"]));
        for (const std::string& hero : SaveData::HERO_KEYS)
            EXPECT_EQ(game[hero]["level"], full[hero]["level"]);
        if (game != last) ++changed;
        last = game;
        std::string log = ScratchFolder::read(saveDir + "/" + Platform::LOG_FILE);
        EXPECT_EQ(log.find("could not be read"), std::string::npos);
        EXPECT_EQ(log.find("SAVE: key"), std::string::npos);
    }
    for (const auto& entry : std::filesystem::directory_iterator(saveDir))
        EXPECT_EQ(entry.path().filename().string().find("damaged"), std::string::npos) << entry.path();
    EXPECT_GT(changed, KILLS / 2) << "the children saved between the kills";
}
