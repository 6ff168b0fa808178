/*
 * Runs the first-start consent panel on a headless game and checks what each answer leaves behind.
 * Taps go to the panel through the harness, and their effects are read from three places: the
 * panel's own flags, the pages the recording browser was asked to open, and the lines in the
 * analytics file. Relaunching the harness then shows which part of an answer survived in the save.
 * Agreeing is stored and ends the asking; opting out is kept as a setting, but the panel returns.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>

#include "app/Director.h"
#include "app/Game.h"
#include "app/ScreenManager.h"
#include "base/Settings.h"
#include "interface/Confirm.h"
#include "interface/Terms.h"
#include "interface/TitleAndPause.h"
#include "interface/UI.h"
#include "platform/Platform.h"
#include "platform/browser/RecordingBrowser.h"
#include "platform/engine/Container.h"
#include "platform/engine/Image.h"
#include "services/SaveData.h"
#include "support/GameHarness.h"

namespace {

// A first start: the consent panel is up over the title.
struct FirstStart {
    // The last argument says whether consent has been given; false keeps the panel up.
    GameHarness harness{true, 1908, false};
    // Looked up on each call, so that after a relaunch it gives the new game's panel.
    Terms& terms() { return *harness.game().terms; }
    void tapPanel(double x, double y) { harness.tapPanel(*terms().holder, x, y); }
    // A missing file cannot be read, so it counts as 0 lines, the same as an empty one.
    int analyticsLines() const {
        std::ifstream in(harness.options.saveDir + "/" + Platform::ANALYTICS_FILE);
        int n = 0;
        for (std::string line; std::getline(in, line);) ++n;
        return n;
    }
    // The cast is to a reference and throws if the harness runs with another kind of browser.
    std::vector<std::string> opened() {
        return dynamic_cast<RecordingBrowser&>(harness.platform->browser()).opened;
    }
};

}  // namespace

// The cases are steps on one panel and depend on their order. The list of opened pages grows from
// step to step, and the box is ticked, cleared and ticked again, so that agree is tried both
// without effect and with it.
TEST(ConsentPanel, standsInTheMiddleAndEachZoneDoesItsPart) {
    FirstStart start;
    start.harness.frames(5);
    Terms& terms = start.terms();
    ASSERT_TRUE(terms.mustAgree);
    const ScreenManager& screen = *start.harness.game().screen;
    // 130 and 135 are half the panel's size. On a screen 320 wide the left edge is at 160 - 130 =
    // 30.
    EXPECT_EQ(terms.holder->x, std::round(screen.width / 2.0 - 130));
    EXPECT_EQ(terms.holder->y, std::round(screen.height / 2.0 - 135));
    std::string site = Terms::SITE;
    struct Case {
        const char* name;
        double x, y;
        bool checked, agreed;
        std::vector<std::string> opened;
    };
    const Case cases[] = {
        {"the text", 60, 100, false, false, {}},
        {"agree with the box clear", 200, 240, false, false, {}},
        {"the licence link", 40, 180, false, false, {site + "/eula"}},
        {"the privacy link", 220, 180, false, false, {site + "/eula", site + "/privacy-policy"}},
        {"the box", 25, 243, true, false, {site + "/eula", site + "/privacy-policy"}},
        {"the box again", 25, 243, false, false, {site + "/eula", site + "/privacy-policy"}},
        {"the box once more", 25, 243, true, false, {site + "/eula", site + "/privacy-policy"}},
        {"agree", 160, 230, true, true, {site + "/eula", site + "/privacy-policy"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        start.tapPanel(c.x, c.y);
        // Gives the buttons and the panel time to finish fading before alpha and visibility are
        // checked.
        start.harness.frames(20);
        EXPECT_EQ(terms.checked, c.checked);
        EXPECT_EQ(!terms.mustAgree, c.agreed);
        EXPECT_EQ(start.opened(), c.opened);
        if (c.checked && !c.agreed) {
            EXPECT_FALSE(terms.optOutBtn->touchable) << "a ticked box hides the opt-out";
            EXPECT_GT(terms.agreeBtn->alpha, 0.9);
        }
    }
    EXPECT_FALSE(terms.holder->visible);
}

TEST(ConsentPanel, analyticsWaitsForTheAnswerAndAQuitStoresNoAgree) {
    FirstStart start;
    start.harness.frames(10);
    EXPECT_EQ(start.analyticsLines(), 0) << "nothing is sent before the answer";
    // Quitting on the panel: the exit save records no consent.
    start.harness.director().savedata->saveOnExit();
    EXPECT_FALSE(start.harness.director().savedata->stored().contains("agree"));
    start.harness.relaunch();
    ASSERT_TRUE(start.terms().mustAgree);
    // The box must be ticked first; agree() with a clear box changes nothing.
    start.terms().check();
    start.terms().agree();
    // Read with no frame in between: the waiting lines are written as part of agreeing.
    EXPECT_GE(start.analyticsLines(), 2) << "what waited is sent on agree";
    start.harness.frames(60);
    start.harness.director().ui->titleAndPause->play();
    start.harness.frames(5);
    start.harness.director().savedata->save();
    EXPECT_EQ(start.harness.director().savedata->stored()["agree"], true);
    start.harness.relaunch();
    EXPECT_FALSE(start.terms().mustAgree);
}

// Answers the question with no and then with yes. No leaves the panel up and the setting
// unchanged, and the question can be asked again.
TEST(ConsentPanel, anOptOutIsAskedStoredAndRestoredOnTheNextStart) {
    FirstStart start;
    start.harness.frames(20);
    Terms& terms = start.terms();
    start.harness.tapOn(*terms.optOutBtn);
    Confirm& confirm = *start.harness.director().ui->confirm;
    ASSERT_FALSE(confirm.hidden);
    EXPECT_EQ(confirm.text, Terms::OPT_OUT_QUESTION);
    confirm.no();
    EXPECT_TRUE(terms.mustAgree);
    EXPECT_FALSE(start.harness.game().settings->optedOut);
    start.harness.tapOn(*terms.optOutBtn);
    confirm.yes();
    EXPECT_FALSE(terms.mustAgree);
    EXPECT_TRUE(start.harness.game().settings->optedOut);
    EXPECT_EQ(start.analyticsLines(), 0) << "what waited is dropped";
    start.harness.frames(60);
    start.harness.director().ui->titleAndPause->play();
    start.harness.frames(5);
    start.harness.director().savedata->save();
    // Opting out also closes the panel but is not stored as consent, which is why the next start
    // asks again.
    EXPECT_FALSE(start.harness.director().savedata->stored().contains("agree"));

    // Next start: still opted out before anything is sent, and the panel asks again.
    start.harness.relaunch();
    // terms and confirm belong to the game before the relaunch, so everything from here on is
    // fetched through start again.
    EXPECT_TRUE(start.harness.game().settings->optedOut);
    EXPECT_TRUE(start.terms().mustAgree);
    EXPECT_EQ(start.analyticsLines(), 0);
}
