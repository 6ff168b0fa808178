// The area banner and the raid summary in the keep.
#include <gtest/gtest.h>

#include <string>

#include "app/Director.h"
#include "app/Game.h"
#include "base/PlayerStats.h"
#include "interface/Battlelog.h"
#include "interface/LevelUI.h"
#include "interface/UI.h"
#include "platform/engine/Container.h"
#include "platform/engine/TextField.h"
#include "player/Player.h"
#include "support/GameHarness.h"
#include "world/LevelInfo.h"
#include "world/LevelManager.h"

namespace {

// The banner and the summary belong to the game inside the harness, so the harness must be the
// first member. Each test starts in the keep, because SetUp enters the hub.
class BannerAndSummaryTest : public ::testing::Test {
protected:
    GameHarness harness{false, 3};
    Director& director = harness.director();
    Player& player = *director.player;
    LevelUI& banner = *director.ui->levelUI;
    Battlelog& summary = player.battlelog();

    void SetUp() override { harness.enterHub(); }
};

}  // namespace

TEST_F(BannerAndSummaryTest, theSummaryReadsTheRaidCounters) {
    struct Case {
        double seconds;
        const char* duration;
    };
    // Up to and including 60 the time is given in seconds, above that in minutes rounded to the
    // nearest: 61 / 60 is 1.02 and gives 1 M, 90 / 60 is 1.5 and gives 2 M.
    for (const Case& c : {Case{45, "45 S"}, Case{60, "60 S"}, Case{61, "1 M"}, Case{90, "2 M"}}) {
        SCOPED_TRACE(c.duration);
        // The counter runs at sixty to the second, so 45 seconds are stored as 2700.
        player.stats().raidDuration = c.seconds * 60;
        // The texts are filled in by show, so it is called again after each change of the
        // counters, even though the summary is already open.
        summary.show();
        EXPECT_EQ(summary.durationTxt->text, c.duration);
    }
    struct Boss {
        int level;
        const char* status;
    };
    player.stats().raidBossKilled = false;
    // The boss waits five floors below the ascension level: 6 + 5 = 11, 56 + 5 = 61. The levels
    // are picked for their ordinals, as 11 takes TH although it ends in 1, while 21 and 61 take ST
    // and 22 takes ND.
    for (const Boss& b : {Boss{6, "AWAITS IN THE 11TH FLOOR..."}, Boss{16, "AWAITS IN THE 21ST FLOOR..."},
                          Boss{17, "AWAITS IN THE 22ND FLOOR..."}, Boss{56, "AWAITS IN THE 61ST FLOOR..."}}) {
        SCOPED_TRACE(b.status);
        player.resetLevel = b.level;
        summary.show();
        EXPECT_EQ(summary.statusTxt->text, b.status);
    }
    player.stats().raidFloor = 5;
    player.stats().raidGold = 12345;
    player.stats().raidBossKilled = true;
    // The boss's name follows the last dungeon entered, and the killed flag replaces the line
    // about the floor where he waits.
    player.lastDungeonIndex = 1;
    summary.show();
    EXPECT_EQ(summary.floorTxt->text, "5TH");
    EXPECT_EQ(summary.goldTxt->text, "12.3K");
    EXPECT_EQ(summary.bossTxt->text, "HOBGOBLIN");
    EXPECT_EQ(summary.statusTxt->text, "WAS DEFEATED!");
    // Its own touch or the back key closes it; the keep's bubbles come back.
    summary.hide();
    EXPECT_TRUE(summary.hidden);
    // Hidden is not enough: a summary that still took touches could catch taps meant for the keep.
    EXPECT_FALSE(summary.holder->touchable);
}

TEST_F(BannerAndSummaryTest, theBannerNamesThePlaceAndTheFloor) {
    EXPECT_EQ(banner.title, "HERO'S KEEP");
    EXPECT_EQ(banner.subtitle, "ASCENSION LEVEL 0");
    player.resetLevel = 2;
    director.levelManager->levelInfo->currentFloor = 3;
    // The floor line joins the floor and the ascension level, here 3 and 2. The banner puts both
    // of its texts in capitals, whatever case they come in.
    banner.show("Sandy Caverns", director.floorLine());
    EXPECT_EQ(banner.titleTxt->text, "SANDY CAVERNS");
    EXPECT_EQ(banner.subtitleTxt->text, "3RD FLOOR - ASCENSION LEVEL 2");
    banner.show("Sandy Caverns", "Boss floor");
    EXPECT_EQ(banner.subtitle, "BOSS FLOOR");
}

TEST_F(BannerAndSummaryTest, theBannerRisesHoldsFadesAndAPauseKeepsIt) {
    // The banner is stepped by calling update directly, with no harness frames between, so the
    // number of steps is exact.
    banner.show("Sandy Caverns", "1st floor");
    EXPECT_DOUBLE_EQ(banner.holder->y, 125);
    // A hundred steps carry it up the 50 pixels from 125 to 75, and it is still at full strength
    // there.
    for (int i = 0; i < 100; ++i) banner.update();
    EXPECT_NEAR(banner.holder->y, 75, 0.01);
    EXPECT_GT(banner.holder->alpha, 0.99);
    EXPECT_TRUE(banner.holder->visible);
    // After 189 steps in all it has nearly faded but still counts as visible, so it can be caught
    // by the pause just before its end.
    for (int i = 100; i < 189; ++i) banner.update();
    EXPECT_LT(banner.holder->alpha, 0.1);
    EXPECT_TRUE(banner.holder->visible);
    // Paused, an old banner shows fully; after the pause it is gone at once.
    director.state = Director::STATE_PAUSE;
    for (int i = 0; i < 30; ++i) banner.update();
    EXPECT_TRUE(banner.holder->visible);
    EXPECT_GT(banner.holder->alpha, 0.99);
    director.state = Director::STATE_HUB;
    // One step after the pause is enough: the old banner must not fade out a second time.
    banner.update();
    EXPECT_FALSE(banner.holder->visible);
    // A young banner after a pause finishes its time.
    banner.show("Keep", "");
    // Only five steps old, this banner has most of its time left when the pause comes, so the
    // first step afterwards must not remove it.
    for (int i = 0; i < 5; ++i) banner.update();
    director.state = Director::STATE_PAUSE;
    banner.update();
    director.state = Director::STATE_HUB;
    banner.update();
    EXPECT_TRUE(banner.holder->visible);
}

TEST_F(BannerAndSummaryTest, theKeepSumsUpOnlyAPlayedMainRaid) {
    struct Case {
        const char* name;
        const char* before;
        double duration;
        bool idle;
        int dungeon;
        bool shown;
    };
    // The first row is the one that shows; the others each break at least one condition. The
    // login, idle and arena rows differ from it in a single value, so each of them tests one
    // condition alone.
    const Case cases[] = {
        {"a raid in Sandy Caverns", Director::STATE_DUNGEON, 600, false, 0, true},
        {"the login", Director::STATE_LOGIN, 600, false, 0, false},
        {"an ascension (counters reset)", Director::STATE_DUNGEON, 0, false, 6, false},
        {"an idle raid", Director::STATE_DUNGEON, 600, true, 0, false},
        {"the Sanctuary", Director::STATE_DUNGEON, 600, false, 6, false},
        {"the arena", Director::STATE_DUNGEON, 600, false, 9, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Closing the summary first keeps a row from passing or failing on what the row before it
        // left open.
        summary.hide();
        // The state set here is the one goBase finds on its way home; it is all that separates the
        // login row from the first.
        director.state = c.before;
        player.stats().raidDuration = c.duration;
        player.isIdle = c.idle;
        player.lastDungeonIndex = c.dungeon;
        // No frame runs between this call and the checks, so both the summary and the reset of the
        // counters must be done when goBase returns.
        director.goBase(Director::STATE_HUB, false);
        EXPECT_EQ(!summary.hidden, c.shown);
        // The counters are reset after the summary read them.
        EXPECT_EQ(player.stats().raidDuration, 0);
        player.isIdle = false;
    }
}
