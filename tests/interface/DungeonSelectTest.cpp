/*
 * Opens the hub's dungeon panel for a chosen progress, then reads its buttons and taps them.
 * Progress is written straight into the player before the panel opens, and the status lines, the
 * dimming and the touchability must all follow from it. Dungeon numbers jump from 5 to 10, so
 * buttons are looked up by their index and not by their place in the list.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "app/Director.h"
#include "interface/DungeonSelect.h"
#include "interface/DungeonSelectItem.h"
#include "interface/UI.h"
#include "platform/engine/Container.h"
#include "platform/engine/TextField.h"
#include "player/Player.h"
#include "support/GameHarness.h"
#include "world/LevelInfo.h"
#include "world/LevelManager.h"

namespace {

// The whole game in the hub with the shipped data, the panel open for a given progress.
class DungeonSelectTest : public ::testing::Test {
protected:
    GameHarness harness{false};

    void SetUp() override {
        harness.enterHub();
        harness.frames(10);
    }
    // Looked up through the director on every call, so the fixture keeps no reference of its own.
    DungeonSelect& panel() { return *harness.director().ui->dungeonSelect; }
    void openWith(int level, std::vector<int> cleared) {
        Player& player = *harness.director().player;
        player.resetLevel = level;
        // All six flags are cleared first, so nothing is left from an earlier case. The numbers in
        // cleared index this list unchecked and must stay below 6.
        player.clearedBosses.assign(6, false);
        for (int i : cleared) player.clearedBosses[static_cast<std::size_t>(i)] = true;
        // The progress has to be in place before this call. The table test calls it again with the
        // panel still open, so opening must also refresh the lines.
        panel().open();
        harness.frames(20);
    }
    std::map<int, std::string> statuses() {
        std::map<int, std::string> found;
        for (auto& item : panel().list) found[item->index] = item->smallTxt->text;
        return found;
    }
    // The stage point in the middle of a dungeon's button.
    void tapButton(int index) {
        // An item's position is relative to the panel, so both holders' offsets are added. An
        // index that has no button taps nothing.
        for (auto& item : panel().list)
            if (item->index == index)
                harness.tap(panel().holder->x + item->holder->x + 40,
                            panel().holder->y + item->holder->y + 19);
    }
};

const std::string REQ = "REQUIRES ASCENSION LEVEL ";

TEST_F(DungeonSelectTest, statusLinesFollowAscensionAndClearedBosses) {
    struct Case {
        int level;
        std::vector<int> cleared;
        std::map<int, std::string> expected;
    };
    // Dungeon 1 is the one that waits for another's clear; from 2 on, the ascension level decides.
    // The third case clears 1 but not 0, so each line must read its own flag. In the last case 10
    // to 12 are merely unlocked, as the six flags end at dungeon 5.
    const Case cases[] = {
        {0,
         {},
         {{0, "UNLOCKED"},
          {1, "CLEAR SANDY CAVERNS FIRST"},
          {2, REQ + "1"},
          {3, REQ + "1"},
          {4, REQ + "2"},
          {5, REQ + "2"},
          {10, REQ + "3"},
          {11, REQ + "3"},
          {12, REQ + "4"}}},
        {0,
         {0},
         {{0, "CLEARED!"},
          {1, "UNLOCKED"},
          {2, REQ + "1"},
          {3, REQ + "1"},
          {4, REQ + "2"},
          {5, REQ + "2"},
          {10, REQ + "3"},
          {11, REQ + "3"},
          {12, REQ + "4"}}},
        {3,
         {1},
         {{0, "UNLOCKED"},
          {1, "CLEARED!"},
          {2, "UNLOCKED"},
          {3, "UNLOCKED"},
          {4, "UNLOCKED"},
          {5, "UNLOCKED"},
          {10, "UNLOCKED"},
          {11, "UNLOCKED"},
          {12, REQ + "4"}}},
        {4,
         {0, 1, 2, 3, 4, 5},
         {{0, "CLEARED!"},
          {1, "CLEARED!"},
          {2, "CLEARED!"},
          {3, "CLEARED!"},
          {4, "CLEARED!"},
          {5, "CLEARED!"},
          {10, "UNLOCKED"},
          {11, "UNLOCKED"},
          {12, "UNLOCKED"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level) + ", cleared " + std::to_string(c.cleared.size()));
        openWith(c.level, c.cleared);
        EXPECT_EQ(statuses(), c.expected);
        for (auto& item : panel().list) {
            // The look and the touch must agree with isUnlocked for every button: a locked one is
            // dimmed to half and takes no touch.
            EXPECT_EQ(item->bigTxt->alpha, item->isUnlocked() ? 1.0 : 0.5);
            EXPECT_EQ(item->holder->touchable, item->isUnlocked());
        }
    }
    EXPECT_EQ(panel().list.front()->bigTxt->text, "SANDY CAVERNS");
    EXPECT_EQ(panel().list.back()->bigTxt->text, "GLACIAL FORTRESS");
}

TEST_F(DungeonSelectTest, opensCentredAndFadesIn) {
    EXPECT_FALSE(panel().opened);
    EXPECT_EQ(panel().holder->alpha, 0);
    openWith(0, {});
    EXPECT_DOUBLE_EQ(panel().holder->x, 30);
    EXPECT_DOUBLE_EQ(panel().holder->y, 160);
    EXPECT_GT(panel().holder->alpha, 0.99);
}

TEST_F(DungeonSelectTest, tapOnLockedButtonStartsNothing) {
    openWith(0, {});
    // Dungeon 2 requires ascension level 1, so it is locked at level 0. The ten frames leave time
    // for a wrongly started entry to show.
    tapButton(2);
    harness.frames(10);
    EXPECT_TRUE(panel().opened);
    EXPECT_EQ(harness.director().state, Director::STATE_HUB);
}

TEST_F(DungeonSelectTest, tapOnUnlockedButtonEntersThatDungeon) {
    // Level 1 alone opens dungeon 3, with no boss cleared.
    openWith(1, {});
    tapButton(3);
    harness.frames(10);
    EXPECT_FALSE(panel().opened);
    EXPECT_EQ(harness.director().state, Director::STATE_DUNGEON);
    // The number of the dungeon entered must be the index of the button and not its position in
    // the list.
    EXPECT_EQ(harness.director().levelManager->levelInfo->currentDungeonNumber, 3);
}

TEST_F(DungeonSelectTest, tapOnTopBandClosesButBelowItDoesNot) {
    openWith(0, {});
    // Both taps share the same x, so just the height decides: 100 below the panel's top keeps it
    // open, 10 closes it. The tap that closes has to come last.
    harness.tap(panel().holder->x + 250, panel().holder->y + 100);
    EXPECT_TRUE(panel().opened);
    harness.tap(panel().holder->x + 250, panel().holder->y + 10);
    EXPECT_FALSE(panel().opened);
    EXPECT_EQ(harness.director().state, Director::STATE_HUB);
}

}  // namespace
