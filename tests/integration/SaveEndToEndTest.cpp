// The save, the title, the consent panel, the credits and the pause screen played as a person
// plays them, from the title screen, across relaunches on the same save folder.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>

#include "app/Director.h"
#include "app/Game.h"
#include "base/Settings.h"
#include "interface/Confirm.h"
#include "interface/Credits.h"
#include "interface/Terms.h"
#include "interface/TitleAndPause.h"
#include "interface/UI.h"
#include "platform/engine/Container.h"
#include "platform/engine/HeadlessRunner.h"
#include "platform/engine/Image.h"
#include "platform/engine/TextField.h"
#include "player/Gold.h"
#include "player/Player.h"
#include "services/SaveData.h"
#include "support/GameHarness.h"

namespace {

// Every test plays through taps and stepped frames, then reads the outcome from the live game
// objects, the save on disk and the log. The accessors go through the harness at each call, so
// after a relaunch they reach the new run and not a reference taken before it. The tests lean on
// order: consent comes before play, the hub before the pause screen, and a relaunch is what proves
// that a value was really stored.
class SaveEndToEnd : public ::testing::Test {
protected:
    GameHarness harness{false, 1919, false};

    Director& director() { return harness.director(); }
    TitleAndPause& screens() { return *director().ui->titleAndPause; }
    Terms& terms() { return *harness.game().terms; }
    std::string recordFile() const { return harness.options.saveDir + "/quillmeretest.json"; }

    // Does nothing unless the variable is set, so a normal run writes no pictures. The prefix in
    // the name keeps these apart from other tests' shots in the same folder.
    void shot(const std::string& name) {
        if (const char* keep = std::getenv("QUILLMERE_KEEP_SHOTS")) {
            std::filesystem::create_directories(keep);
            harness.runner->screenshot().savePng(
                (std::filesystem::path(keep) / ("save-" + name + ".png")).string());
        }
    }
    // A tap on the consent panel, at a point measured from its top-left corner.
    void tapPanel(double x, double y) { harness.tapPanel(*terms().holder, x, y); }
    // The story's opening is played elsewhere: the player here has seen it.
    void playToHub() {
        harness.returningPlayer();
        harness.frames(60);
        harness.tapOn(*screens().playBtn);
        // An ASSERT leaves only the function it stands in, so callers wrap this helper in
        // ASSERT_NO_FATAL_FAILURE; without that, a test would go on from the wrong screen.
        ASSERT_TRUE(harness.runUntil(600, [&] { return director().state == Director::STATE_HUB; }));
        harness.frames(60);
    }
    // Must be called from the hub, where the pause button is on show. The assertion is fatal only
    // here, so it needs the same wrapping as playToHub.
    void pause() {
        harness.tapOn(*director().ui->pauseBtn);
        harness.frames(20);
        ASSERT_EQ(director().state, Director::STATE_PAUSE);
    }
};

TEST_F(SaveEndToEnd, consentCreditsOptionsSaveAndDeleteAcrossRelaunches) {
    // Run 1: the panel, the tick, agree, the credits, play, then the pause screen.
    harness.frames(60);
    ASSERT_TRUE(terms().mustAgree);
    shot("1-consent");
    harness.tapOn(*screens().playBtn);
    harness.frames(5);
    EXPECT_EQ(director().state, Director::STATE_MENU) << "play waits for the consent";
    // This point is on the agree button and the next one on the tick box; the order is deliberate,
    // to show that agreeing first has no effect.
    tapPanel(200, 240);
    EXPECT_TRUE(terms().mustAgree) << "agree waits for the tick";
    tapPanel(25, 243);
    harness.frames(20);
    EXPECT_TRUE(terms().checked);
    shot("2-ticked");
    tapPanel(188, 239);
    EXPECT_FALSE(terms().mustAgree);
    harness.frames(60);
    shot("3-title");
    harness.tapOn(*screens().creditsBtn);
    harness.frames(40);
    EXPECT_TRUE(screens().isCredits);
    EXPECT_TRUE(director().ui->credits->holder->visible);
    shot("4-credits");
    harness.tapOn(*director().ui->credits->returnBtn);
    harness.frames(40);
    EXPECT_FALSE(screens().isCredits);
    ASSERT_NO_FATAL_FAILURE(playToHub());
    // Set directly rather than earned, to an amount that run 2 can recognise after the relaunch.
    director().player->gold().amount = 4321;
    ASSERT_NO_FATAL_FAILURE(pause());
    shot("5-pause");
    Settings& settings = *harness.game().settings;
    // The toggle flips the value, so the checks below hold only if the option starts switched on.
    ASSERT_TRUE(settings.zoom);
    harness.tapOn(*screens().toggleFor(&Settings::zoom));
    harness.frames(10);
    EXPECT_FALSE(settings.zoom);
    EXPECT_EQ(director().state, Director::STATE_PAUSE) << "a toggle keeps the pause screen up";
    // Read before the save button is touched, so only the toggle itself can have stored the value.
    EXPECT_EQ(director().savedata->stored()["zoom"], false) << "a toggle is kept at once";
    EXPECT_NEAR(screens().toggleFor(&Settings::zoom)->alpha, 0.5, 0.01);
    // Counted after the toggle, so that saves made up to here do not blur the count: the first tap
    // must add exactly one and the second none.
    int saves = director().savedata->saves;
    harness.tapOn(*screens().saveBtn);
    EXPECT_EQ(director().savedata->saves, saves + 1);
    harness.frames(5);
    shot("6-saved");
    harness.tapOn(*screens().saveBtn);
    EXPECT_EQ(director().savedata->saves, saves + 1) << "one save a visit";
    EXPECT_EQ(director().state, Director::STATE_HUB) << "the spent button leaves the pause screen";

    // Run 2: no panel, the option and the gold kept; then the delete with its question.
    harness.relaunch();
    harness.frames(60);
    EXPECT_FALSE(harness.game().terms->mustAgree);
    EXPECT_FALSE(harness.game().settings->zoom);
    // Proves that the save button's write reached the disk, since this run was started from the
    // save folder alone.
    EXPECT_DOUBLE_EQ(director().player->gold().amount, 4321);
    shot("7-relaunched-title");
    ASSERT_NO_FATAL_FAILURE(playToHub());
    ASSERT_NO_FATAL_FAILURE(pause());
    harness.tapOn(*screens().deleteBtn);
    harness.frames(15);
    Confirm& confirm = *director().ui->confirm;
    ASSERT_FALSE(confirm.hidden);
    EXPECT_EQ(confirm.text, "DELETE SAVED DATA?");
    shot("8-delete-question");
    harness.answer(true);
    // The delete goes back to the hub by itself, within 30 frames of the answer, without passing
    // the title.
    ASSERT_TRUE(harness.runUntil(30, [&] { return director().state == Director::STATE_HUB; }));
    harness.frames(40);
    EXPECT_DOUBLE_EQ(director().player->gold().amount, Gold::START_AMOUNT);
    EXPECT_EQ(director().player->resetLevel, 0);
    EXPECT_EQ(director().player->heroes.size(), 6u);
    // The stored game is an empty object at this point: the fresh game in memory has not been
    // written over the deletion.
    EXPECT_EQ(director().savedata->stored(), nlohmann::json::object());
    EXPECT_TRUE(harness.logText().find(SaveData::CLEAR_LINE) != std::string::npos);
    shot("9-new-game");

    // Run 3: the deleted game's consent went with it: the panel shows again.
    harness.relaunch();
    harness.frames(30);
    EXPECT_TRUE(harness.game().terms->mustAgree);
}

TEST_F(SaveEndToEnd, aSaveCutInHalfIsKeptAsideAndTheTitleSaysSo) {
    // Consent is given by a direct call, as the panel's taps are covered by the test above.
    harness.game().terms->agree();
    ASSERT_NO_FATAL_FAILURE(playToHub());
    director().player->gold().amount = 777;
    director().savedata->save();
    std::string whole;
    {
        // The inner block closes this reader before the same file is opened again for cutting.
        std::ifstream in(recordFile());
        whole.assign(std::istreambuf_iterator<char>(in), {});
    }
    // Guards the test itself: half of a nearly empty file would say little about a damaged save.
    ASSERT_GT(whole.size(), 100u);
    // The stream is a temporary, so it is flushed and closed at the end of this statement, before
    // the relaunch reads the file. A save of 1000 bytes keeps its first 500, which cannot parse
    // because the outer object is never closed.
    std::ofstream(recordFile(), std::ios::trunc) << whole.substr(0, whole.size() / 2);

    harness.relaunch();
    harness.frames(60);
    TitleAndPause& title = screens();
    EXPECT_EQ(title.noticeTxt->text, SaveData::UNREADABLE_LINE);
    shot("10-unreadable");
    std::string kept = harness.options.saveDir + "/quillmeretest.damaged-1.json";
    ASSERT_TRUE(std::filesystem::exists(kept));
    std::ifstream in(kept);
    std::string keptText(std::istreambuf_iterator<char>(in), {});
    EXPECT_EQ(keptText, whole.substr(0, whole.size() / 2)) << "kept byte for byte";
    EXPECT_NE(harness.logText().find("could not be read"), std::string::npos);
    // A new game goes on, and its first save leaves the kept copy alone.
    harness.game().terms->agree();
    ASSERT_NO_FATAL_FAILURE(playToHub());
    // The start amount and not 777: nothing was salvaged from the half that was left.
    EXPECT_DOUBLE_EQ(director().player->gold().amount, Gold::START_AMOUNT);
    director().savedata->save();
    EXPECT_TRUE(std::filesystem::exists(kept));
    EXPECT_TRUE(director().savedata->stored().contains("gold"));
}

}  // namespace
