/*
 * Pins down how a player's counters and balances are kept and shown. The PlayerStats tests need no
 * game and pass a null pointer, while the WalletTest fixture builds a GameHarness and works on the
 * gold and gems of its player. There a test changes an amount, a level or the director's state and
 * reads the display objects, with calls to update() standing for the refreshes that a running game
 * would make.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "app/Director.h"
#include "app/Game.h"
#include "base/Embed.h"
#include "base/PlayerStats.h"
#include "interface/QuestManager.h"
#include "platform/engine/Container.h"
#include "platform/engine/Image.h"
#include "platform/engine/TextField.h"
#include "player/Gems.h"
#include "player/Gold.h"
#include "player/Player.h"
#include "player/WalletDrawer.h"
#include "support/GameHarness.h"

TEST(PlayerStats, theThirtyTwoCountersRecordHitsHealsAndRecordsInTheirOwnLabels) {
    PlayerStats stats(nullptr);
    ASSERT_EQ(stats.map.size(), 32u);
    EXPECT_EQ(PlayerStats::labelList.front(), std::string("itemsLooted"));
    EXPECT_EQ(PlayerStats::labelList.back(), std::string("godHandLevel"));
    for (const char* label : PlayerStats::labelList) EXPECT_EQ(stats.value(label), 0) << label;

    stats.recordHit(1'000);
    // A hit of 1,500,000,000 is recorded in billions, as 1.5, and leaves MAX_DAMAGE at 1,000. One
    // point less, 1,499,999,999, still goes to MAX_DAMAGE, so these hits pin the border between
    // the two records.
    stats.recordHit(1'500'000'000);
    EXPECT_DOUBLE_EQ(stats.value(PlayerStats::MAX_BILLION_DAMAGE), 1.5);
    EXPECT_DOUBLE_EQ(stats.value(PlayerStats::MAX_DAMAGE), 1'000);
    stats.recordHit(1'499'999'999);
    EXPECT_DOUBLE_EQ(stats.value(PlayerStats::MAX_DAMAGE), 1'499'999'999);

    stats.setValue(PlayerStats::MAX_HEAL, 40);
    stats.setValueMax(PlayerStats::MAX_HEAL, 40);
    stats.setValueMax(PlayerStats::MAX_HEAL, 39);
    EXPECT_EQ(stats.value(PlayerStats::MAX_HEAL), 40);
    stats.setValueMax(PlayerStats::MAX_HEAL, 41);
    EXPECT_EQ(stats.value(PlayerStats::MAX_HEAL), 41);

    stats.addValue(PlayerStats::ENEMIES_KILLED);
    stats.addValue(PlayerStats::ENEMIES_KILLED, 4);
    EXPECT_EQ(stats.value(PlayerStats::ENEMIES_KILLED), 5);
    // Besides the counters, reset() must put back the two raid fields, and the floor returns to 1,
    // not to 0.
    stats.raidFloor = 4;
    stats.raidBossKilled = true;
    stats.reset();
    for (const char* label : PlayerStats::labelList) EXPECT_EQ(stats.value(label), 0) << label;
    EXPECT_EQ(stats.raidFloor, 1);
    EXPECT_FALSE(stats.raidBossKilled);
}

TEST(PlayerStats, aSavedMapOverlaysItsNumbersOnTheDefaults) {
    struct Case {
        const char* name;
        nlohmann::json saved;
        double enemies, looted;
    };
    // Entries that are not numbers count as absent: the text "12" loads as 0, not as 12, and a
    // saved array acts like an empty save.
    const Case cases[] = {
        {"an old save without most labels", {{"enemiesKilled", 12}}, 12, 0},
        {"no record", nlohmann::json::array({1, 2}), 0, 0},
        {"texts and nothing", {{"enemiesKilled", "12"}, {"itemsLooted", nullptr}}, 0, 0},
        {"every label", {{"enemiesKilled", 3}, {"itemsLooted", 9.5}}, 3, 9.5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PlayerStats stats(nullptr);
        // No saved map below holds this label, so the 2 must be gone after load(): it starts from
        // the defaults and keeps nothing of the earlier counters.
        stats.addValue(PlayerStats::BOSS1_DEFEATED, 2);
        stats.load(c.saved);
        EXPECT_EQ(stats.map.size(), 32u);
        EXPECT_EQ(stats.value(PlayerStats::ENEMIES_KILLED), c.enemies);
        EXPECT_EQ(stats.value(PlayerStats::ITEMS_LOOTED), c.looted);
        EXPECT_EQ(stats.value(PlayerStats::BOSS1_DEFEATED), 0);
    }
    // The save is a copy: changing it leaves the counters alone.
    PlayerStats stats(nullptr);
    nlohmann::json saved = stats.save();
    saved["enemiesKilled"] = 99;
    EXPECT_EQ(stats.value(PlayerStats::ENEMIES_KILLED), 0);
}

namespace {

class WalletTest : public ::testing::Test {
protected:
    // Members are built in the order declared, so the harness must stay first: the references
    // below are bound through it.
    GameHarness harness;
    Director& director = harness.director();
    Player& player = *director.player;
    Gold& gold = player.gold();
    Gems& gems = player.gems();
};

}  // namespace

TEST_F(WalletTest, goldStartsAt25StopsAtZeroAndEasesByQuarters) {
    EXPECT_EQ(gold.amount, Gold::START_AMOUNT);
    gold.amount = 10;
    gold.easeAmount = 10;
    // Taking 25 from 10 stops at 0, and add() already makes the first easing step: 10 + (0 - 10) /
    // 4 = 7.5.
    gold.add(-25);
    EXPECT_EQ(gold.amount, 0);
    EXPECT_DOUBLE_EQ(gold.easeAmount, 7.5);
    gold.update();
    EXPECT_DOUBLE_EQ(gold.easeAmount, 7.5 * 0.75);
    // Forty more quarter steps would still leave about 0.00006, so the exact 0 checked next needs
    // update() to snap to the target once it is close.
    for (int i = 0; i < 40; ++i) gold.update();
    EXPECT_EQ(gold.easeAmount, 0);
    EXPECT_EQ(gold.moneyTxt->text, "0");
    gold.add(15000);
    for (int i = 0; i < 80; ++i) gold.update();
    EXPECT_EQ(gold.moneyTxt->text, "15K");
}

TEST_F(WalletTest, theDrawerHoldsOpenForFortyRefreshesUnlessForcedShut) {
    harness.enterHub();
    gold.unfold();
    EXPECT_FALSE(gold.folded);
    for (int i = 0; i < Gold::HOLD_REFRESHES - 1; ++i) gold.update();
    gold.fold();
    EXPECT_FALSE(gold.folded) << "a fold before the 40th refresh";
    gold.update();
    gold.fold();
    EXPECT_TRUE(gold.folded);
    gold.unfold();
    gold.fold(true);
    EXPECT_TRUE(gold.folded);

    // The drawer's background covers only the icons the level has opened.
    struct Case {
        int level;
        double raise;
    };
    // The background rises by 32 for each level short of 2: level 0 gives 64, level 1 gives 32,
    // and from level 2 on it stays at TOP.
    for (const Case& c : {Case{0, 64}, Case{1, 32}, Case{2, 0}, Case{7, 0}}) {
        player.resetLevel = c.level;
        gold.update();
        EXPECT_EQ(gold.drawer->foldBg->y, WalletDrawer::TOP - c.raise) << c.level;
    }
    // Open, the arrow fades out and the background in; in the arena the drawer folds.
    gold.unfold();
    for (int i = 0; i < 30; ++i) gold.update();
    EXPECT_LT(gold.drawer->foldBtn->alpha, 0.01);
    EXPECT_GT(gold.drawer->foldBg->alpha, 0.99);
    // This is the 31st refresh since unfold(), fewer than the 40 of the hold, so the arena's fold
    // does not wait for it.
    director.isArena = true;
    gold.update();
    EXPECT_TRUE(gold.folded);
    EXPECT_FALSE(gold.drawer->foldBtn->visible);
    EXPECT_EQ(gold.drawer->foldBtn->name, "foldBtn");
}

TEST_F(WalletTest, theWalletHidesOnTheTitleTheLoginAndThePause) {
    for (const char* state : {Director::STATE_MENU, Director::STATE_LOGIN, Director::STATE_PAUSE,
                              Director::STATE_HUB, Director::STATE_DUNGEON, Director::STATE_WAIT}) {
        director.state = state;
        gold.update();
        // As a std::string the state is compared by its text; two char pointers would be compared
        // by address.
        std::string shown = state;
        bool hidden = shown == "menu" || shown == "login" || shown == "pause";
        EXPECT_EQ(gold.holder->visible, !hidden) << state;
    }
}

TEST_F(WalletTest, gemsShowBesideTheWalletOnlyFromLevelOneWithABalance) {
    EXPECT_EQ(gems.holder->x, gold.holder->x + Gems::RIGHT_OF_WALLET);
    director.state = Director::STATE_HUB;
    struct Case {
        int level;
        double amount;
        bool lootGem;
        bool shown;
    };
    // Each of the first three rows fails one condition: level 0, no balance, or lootGem among the
    // active quests.
    const Case cases[] = {
        {0, 500, false, false}, {1, 0, false, false}, {1, 500, true, false}, {1, 500, false, true}};
    // The thin test tables have no quests; the gate needs its row.
    harness.game().embed->quests.data.push_back({{"label", "lootGem"}, {"completeEvent", "lootGem"}});
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.level) + " " + std::to_string(c.amount));
        player.resetLevel = c.level;
        // Without this the quest added for the third row would still hide the gems in the fourth.
        player.quests().activeList.clear();
        if (c.lootGem) player.quests().add("lootGem");
        gems.setAmount(c.amount);
        EXPECT_EQ(gems.holder->visible, c.shown);
    }
    director.state = Director::STATE_PAUSE;
    gems.update();
    EXPECT_FALSE(gems.holder->visible);
    // The back end's balance is taken as it is; a grant never takes it below 0.
    gems.setAmount(-5);
    EXPECT_EQ(gems.amount, -5);
    // The sum would be -15, and add() stops it at 0.
    gems.add(-10);
    EXPECT_EQ(gems.amount, 0);
}
