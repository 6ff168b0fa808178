/*
 * Checks the title, pause and credits screens by running a headless game frame by frame. The title
 * tests count frames exactly, since the logo's pulse, the fading in of the buttons and the change
 * of background floor all hang on the frame count. The pause and credits tests tap real buttons
 * and then read the result from the settings, the director's state, the save or the recording
 * browser. Screens glide into place, so most positions and alphas are compared with a small
 * tolerance after enough frames have passed.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <nlohmann/json.hpp>

#include "app/Bg.h"
#include "app/Camera.h"
#include "app/Director.h"
#include "app/Game.h"
#include "app/ScreenManager.h"
#include "app/SoundManager.h"
#include "base/Settings.h"
#include "interface/Confirm.h"
#include "interface/Credits.h"
#include "interface/Terms.h"
#include "interface/TitleAndPause.h"
#include "interface/UI.h"
#include "platform/Platform.h"
#include "platform/browser/RecordingBrowser.h"
#include "platform/engine/Container.h"
#include "platform/engine/Image.h"
#include "platform/engine/TextField.h"
#include "player/Player.h"
#include "player/RaidFlow.h"
#include "services/APIs.h"
#include "services/SaveData.h"
#include "support/GameHarness.h"
#include "world/LevelInfo.h"
#include "world/LevelManager.h"

// Consent decides where the logo rests and how large it is: y 110 at scale 1 while it is pending,
// y 180 at scale 2 once it is given.
TEST(TitleScreen, theLogoPulsesSmallWhileConsentWaitsAndLargeOnceGiven) {
    struct Case {
        const char* name;
        bool agreed;
        double y, scale, pulse;
    };
    for (const Case& c :
         {Case{"consent pending", false, 110, 1, 1.15}, Case{"consent given", true, 180, 2, 2.15}}) {
        SCOPED_TRACE(c.name);
        GameHarness harness(true, 7, c.agreed);
        TitleAndPause& title = *harness.director().ui->titleAndPause;
        // Stops one frame short of the pulse, when the logo has settled at its resting place and
        // scale.
        harness.frames(119);
        EXPECT_EQ(title.title->x, harness.game().screen->width / 2.0);
        EXPECT_NEAR(title.title->y, c.y, 0.01);
        EXPECT_NEAR(title.title->scaleX, c.scale, 0.01);
        harness.frames(1);
        EXPECT_EQ(title.tick, 120);
        // The pulse adds 0.15 to the scale and does not multiply it: 2 becomes 2.15, not 2.3.
        EXPECT_DOUBLE_EQ(title.title->scaleX, c.pulse);
        EXPECT_GT(title.title->alpha, 0.9);
        // Each alpha is at most 1, so a sum above 2.9 needs all three to be almost fully shown.
        // While consent is pending the sum has to stay below that.
        double shown = title.playBtn->alpha + title.creditsBtn->alpha + title.versionTxt->alpha;
        EXPECT_EQ(shown > 2.9, c.agreed) << "buttons and version only once consent is given";
    }
}

TEST(TitleScreen, versionPlayAndCreditsAppearAfterFrames20_40_50) {
    GameHarness harness(true, 7);
    TitleAndPause& title = *harness.director().ui->titleAndPause;
    struct Step {
        int until;
        double version, play, credits;
    };
    // Pairs of frames around each start: nothing at 20, 40 and 50, the first change one frame
    // later. The figures for PLAY fit an alpha that halves its distance to 1 each frame, 0.5 at
    // frame 41 and about 0.999 at 50, while the version shows at once.
    const Step steps[] = {{20, 0, 0, 0},   {21, 1, 0, 0},     {40, 1, 0, 0},
                          {41, 1, 0.5, 0}, {50, 1, 0.998, 0}, {51, 1, 0.999, 0.5}};
    for (const Step& step : steps) {
        // Advances by the difference to the title's own counter, so until is an absolute frame
        // number; going from 20 to 21 runs one frame.
        harness.frames(step.until - title.tick);
        SCOPED_TRACE(step.until);
        EXPECT_NEAR(title.versionTxt->alpha, step.version, 0.01);
        EXPECT_NEAR(title.playBtn->alpha, step.play, 0.01);
        EXPECT_NEAR(title.creditsBtn->alpha, step.credits, 0.01);
    }
    // The buttons stand by the screen's middle, the version under the credits, clear of PLAY.
    const ScreenManager& screen = *harness.game().screen;
    EXPECT_EQ(title.playBtn->y, screen.height / 2.0 + 40);
    EXPECT_EQ(title.creditsBtn->y, title.playBtn->y + title.playBtn->height() + 10);
    EXPECT_EQ(title.versionTxt->y, title.creditsBtn->y + title.creditsBtn->height() + 6);
    EXPECT_EQ(title.versionTxt->text, harness.game().settings->version);
}

TEST(TitleScreen, theMusicWaitsForTheTitleAndTheFloorChangesEvery489Frames) {
    struct Case {
        const char* name;
        bool credits;
        std::string music;
    };
    for (const Case& c : {Case{"the title", false, "title"}, Case{"the credits", true, ""}}) {
        SCOPED_TRACE(c.name);
        GameHarness harness(true, 7);
        TitleAndPause& title = *harness.director().ui->titleAndPause;
        // Set before the first frame, so the title music has had no chance to start when the
        // credits case begins.
        title.isCredits = c.credits;
        harness.frames(30);
        EXPECT_EQ(harness.game().soundManager->lastTrack, c.music);
        LevelInfo& info = *harness.director().levelManager->levelInfo;
        // 0 lies outside the 1 to 6 that the change picks from, so the change shows whichever
        // floor comes up.
        info.currentFloor = 0;
        // 30 + 458 = 488 frames leave the floor alone; the one after them is the 489th and changes
        // it.
        harness.frames(488 - 30);
        EXPECT_EQ(info.currentFloor, 0);
        harness.frames(1);
        EXPECT_GE(info.currentFloor, 1);
        EXPECT_LE(info.currentFloor, 6);
        EXPECT_GE(info.currentDungeonNumber, 1);
        EXPECT_LE(info.currentDungeonNumber, 4);
    }
}

// A toggle shows an option that is off at alpha 0.5 and one that is on at 1. Switching the flash
// or the shake on also plays the effect once as a preview, and the game stays paused throughout.
TEST(PauseScreen, togglesShowTheirOptionsAndPreviewTheFlashAndTheShake) {
    GameHarness harness(true, 7);
    harness.enterHub();
    harness.frames(5);
    Game& game = harness.game();
    TitleAndPause& pause = *harness.director().ui->titleAndPause;
    // Switched off before pausing, so that each tap below turns its option on.
    game.settings->screenflash = false;
    game.settings->screenshake = false;
    game.settings->godPowers = false;
    game.pause();
    harness.frames(30);
    EXPECT_NEAR(pause.toggleFor(&Settings::screenflash)->alpha, 0.5, 0.01);
    EXPECT_NEAR(pause.toggleFor(&Settings::zoom)->alpha, 1, 0.01);
    EXPECT_EQ(pause.toggleFor(&Settings::godPowers)->alpha, 0.5);
    harness.tapOn(*pause.toggleFor(&Settings::screenflash));
    EXPECT_TRUE(game.settings->screenflash);
    EXPECT_EQ(game.bg->flashTimer, 5);
    harness.tapOn(*pause.toggleFor(&Settings::screenshake));
    EXPECT_TRUE(game.settings->screenshake);
    EXPECT_GT(game.camera->shakeCountdown, 0);
    harness.tapOn(*pause.toggleFor(&Settings::godPowers));
    harness.frames(1);
    EXPECT_EQ(pause.toggleFor(&Settings::godPowers)->alpha, 1) << "the boosts toggle takes its look at once";
    EXPECT_EQ(harness.director().state, Director::STATE_PAUSE);
    // The account identifier the back end gave at login heads the screen.
    EXPECT_EQ(pause.idTxt->text, game.apis->backendId);
}

// Leaves the dungeon through the pause screen while a floor change is still pending. That change
// must not hold the party in the dungeon or take it back there.
TEST(PauseScreen, exitRunsThePendingFloorChangeAndEndsInTheHub) {
    GameHarness harness(true, 7);
    harness.enterHub();
    Director& director = harness.director();
    director.enterDungeon(0);
    harness.frames(10);
    ASSERT_EQ(director.state, Director::STATE_DUNGEON);
    director.player->raidFlow().nextFloor();  // the next floor is three seconds away
    harness.game().pause();
    harness.frames(20);
    harness.tapOn(*director.ui->titleAndPause->exitBtn);
    harness.frames(10);
    EXPECT_EQ(director.state, Director::STATE_HUB);
}

// The reset level of 2 is saved first, so there is both a live value and a stored one for the
// deletion to clear.
TEST(PauseScreen, deleteAnsweredYesInADungeonStartsANewGameInTheHub) {
    GameHarness harness(true, 7);
    harness.enterHub();
    Director& director = harness.director();
    director.player->resetLevel = 2;
    director.savedata->save();
    director.enterDungeon(0);
    harness.frames(10);
    harness.game().pause();
    harness.frames(20);
    TitleAndPause& pause = *director.ui->titleAndPause;
    harness.tapOn(*pause.deleteBtn);
    Confirm& confirm = *director.ui->confirm;
    ASSERT_FALSE(confirm.hidden);
    EXPECT_EQ(confirm.text, "DELETE SAVED DATA?");
    // No has to leave the data alone and close the question, so the button is tapped again before
    // yes is tried.
    confirm.no();
    EXPECT_EQ(director.player->resetLevel, 2) << "no leaves everything as it was";
    harness.tapOn(*pause.deleteBtn);
    confirm.yes();
    harness.frames(10);
    EXPECT_EQ(director.state, Director::STATE_HUB);
    EXPECT_EQ(director.player->resetLevel, 0);
    // Read 10 frames after the answer: starting the new game has not written anything back into
    // the emptied save.
    EXPECT_EQ(director.savedata->stored(), nlohmann::json::object());
}

TEST(CreditsScreen, glidesInAndOutAndItsLogosOpenTheirPages) {
    GameHarness harness(true, 7);
    Director& director = harness.director();
    Credits& credits = *director.ui->credits;
    // The parts start away from their places and glide in. This one moves from -100 to -80, and
    // credits4 from y 150 up to 130.
    EXPECT_EQ(credits.element("zelkin")->x, -100) << "built wider apart";
    harness.frames(60);
    harness.tapOn(*director.ui->titleAndPause->creditsBtn);
    harness.frames(60);
    EXPECT_TRUE(credits.holder->visible);
    EXPECT_NEAR(credits.holder->alpha, 1, 0.01);
    EXPECT_NEAR(credits.element("zelkin")->x, -80, 0.01);
    EXPECT_NEAR(credits.element("credits4")->y, 130, 0.01);
    EXPECT_NEAR(credits.element("button/returnTitle")->y, 220, 0.01);
    EXPECT_EQ(director.ui->titleAndPause->playBtn->alpha, 0) << "the title gives way";
    auto& browser = dynamic_cast<RecordingBrowser&>(harness.platform->browser());
    harness.tapOn(*credits.element("zelkin")->image);
    harness.tapOn(*credits.element("sponsor")->image);
    harness.tapOn(*credits.element("artLogo")->image);
    // Comparing the whole list checks the order as well and that each logo opened its page just
    // once.
    EXPECT_EQ(browser.opened,
              (std::vector<std::string>{Credits::DEVELOPER_PAGE, Credits::MAKER_SITE, Credits::ART_SITE}));
    harness.tapOn(*credits.returnBtn);
    harness.frames(60);
    EXPECT_FALSE(director.ui->titleAndPause->isCredits);
    EXPECT_FALSE(credits.holder->visible);
    // credits4 is back at the y of 150 it started from, ready to glide in again.
    EXPECT_NEAR(credits.element("credits4")->y, 150, 0.01);
    EXPECT_NEAR(director.ui->titleAndPause->playBtn->alpha, 1, 0.01) << "the title is back at once";
}
