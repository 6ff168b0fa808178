/*
 * Sets the player's last save time against the test clock and checks the gold, experience and
 * items paid for the time away. calculate() works out the sums, show() does so too and opens the
 * panel if there is something to pay, and hide() pays the sums and closes it. Paying experience
 * can raise the heroes' levels, and the sums depend on those levels, so a second payout in the
 * same test may be larger than the first. Two tests go through the game itself instead, one by
 * pausing in a dungeon and one by tapping the panel.
 */
#include <gtest/gtest.h>

#include "actors/Hero.h"
#include "app/Director.h"
#include "app/Game.h"
#include "base/Embed.h"
#include "base/ItemRecord.h"
#include "interface/UI.h"
#include "platform/Platform.h"
#include "platform/clock/TestClock.h"
#include "platform/engine/Image.h"
#include "platform/engine/TextField.h"
#include "player/Gold.h"
#include "player/Inventory.h"
#include "player/ItemUI.h"
#include "player/Player.h"
#include "services/AdOffer.h"
#include "services/OfflineEarn.h"
#include "support/GameHarness.h"

namespace {

constexpr std::int64_t MINUTE = 60'000;

class OfflineEarnTest : public ::testing::Test {
protected:
    GameHarness harness{false, 5};

    void SetUp() override {
        harness.enterHub();
        harness.frames(2);
    }
    Player& player() { return *harness.director().player; }
    OfflineEarn& earn() { return player().offlineEarn(); }
    TestClock& clock() { return *harness.platform->testClock(); }
    // The last save lies `ms` before now.
    void awayFor(std::int64_t ms) { player().lastSaveTime = static_cast<double>(clock().nowMs() - ms); }
};

}  // namespace

TEST_F(OfflineEarnTest, everyFullQuarterHourPastTheFirstPaysOnePeriod) {
    ASSERT_EQ(player().heroes.size(), 6u);  // six heroes at level 1: levelSum 7
    // The periods are the whole minutes divided by 15 and rounded down, with nothing below 16
    // minutes: 15:59 counts as 15 and gives 0, 29 gives 1 and 65 gives 4. The shown hours run on
    // past a day, so 1650 minutes read 27:30.
    struct Case {
        const char* name;
        std::int64_t away;
        std::int64_t periods;
        const char* shown;
    } cases[] = {
        {"15:59", 15 * MINUTE + 59'000, 0, ""},  {"16 minutes", 16 * MINUTE, 1, "00:16"},
        {"29 minutes", 29 * MINUTE, 1, "00:29"}, {"30 minutes", 30 * MINUTE, 2, "00:30"},
        {"65 minutes", 65 * MINUTE, 4, "01:05"}, {"1650 minutes", 1650 * MINUTE, 110, "27:30"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each payout levels the heroes up, so the sum of the levels is read anew: 100 gold and
        // 5 experience a period for each level and one more.
        std::int64_t levelSum = 1;
        // With six heroes at level 1 this gives 7, so the 16-minute case pays 700 gold and 35
        // experience.
        for (const auto& hero : player().heroes) levelSum += hero->level;
        awayFor(c.away);
        earn().calculate();
        EXPECT_EQ(earn().gold, 100 * levelSum * c.periods);
        EXPECT_EQ(earn().exp, 5 * levelSum * c.periods);
        double purse = player().gold().amount;
        // Kept before hide(), which clears the sums once they are paid.
        std::int64_t gold = earn().gold;
        earn().show();
        EXPECT_EQ(earn().hidden, c.periods == 0);
        if (c.periods > 0) {
            EXPECT_EQ(earn().timeTxt->text, c.shown);
        }
        // Also called when the panel never opened; the sums are zero then and the purse must not
        // change.
        earn().hide();
        // Exact equality also means that the bag had room for the reward items, as those without a
        // cell are paid in gold.
        EXPECT_DOUBLE_EQ(player().gold().amount, purse + static_cast<double>(gold));
    }
    EXPECT_GT(player().heroes.front()->level, 1) << "the experience paid levels the heroes up";
}

TEST_F(OfflineEarnTest, aClockBeforeTheSaveTimeOrNoSaveTimeGivesNothing) {
    // A save time an hour ahead of the clock, and the 0 that stands for no save time.
    for (double saved : {static_cast<double>(clock().nowMs() + 60 * MINUTE), 0.0}) {
        player().lastSaveTime = saved;
        earn().show();
        EXPECT_TRUE(earn().hidden);
        EXPECT_EQ(earn().minutes, 0);
        EXPECT_EQ(earn().gold, 0);
    }
}

TEST_F(OfflineEarnTest, largeItemNumbersBecomeFewerRarerItems) {
    struct Case {
        std::int64_t items, count;
        const char* rarity;
    } cases[] = {
        {7, 3, "uncommon"}, {20, 4, "epic"}, {6, 6, "common"}, {0, 0, "common"}, {1000, 90, "legendary"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.items);
        OfflineEarn::ItemTier tier = OfflineEarn::itemTier(c.items);
        EXPECT_EQ(tier.count, c.count);
        EXPECT_EQ(tier.rarity, c.rarity);
    }
}

TEST_F(OfflineEarnTest, timeAwayCountsUpToAWeekAndABackwardClockPaysNothing) {
    // 6 * 200 + 1 = 1201.
    for (auto& hero : player().heroes) hero->level = 200;  // levelSum 1201
    // 10080 minutes in periods of 15 make 672, so a full week pays 100 * 1201 * 672 = 80,707,200
    // gold.
    constexpr std::int64_t WEEK = OfflineEarn::MAX_AWAY_MINUTES / OfflineEarn::PERIOD_MINUTES;
    ASSERT_EQ(OfflineEarn::MAX_AWAY_MINUTES, 7 * 24 * 60);
    struct Case {
        const char* what;
        double saved;
        std::int64_t periods;
    } cases[] = {
        {"a save time of 1", 1, WEEK},
        {"ten years ago", static_cast<double>(clock().nowMs() - 10LL * 365 * 24 * 60 * MINUTE), WEEK},
        {"a week ago", static_cast<double>(clock().nowMs() - 7LL * 24 * 60 * MINUTE), WEEK},
        {"a week less a quarter hour ago",
         static_cast<double>(clock().nowMs() - (7LL * 24 * 60 - 15) * MINUTE), WEEK - 1},
        {"an hour ahead", static_cast<double>(clock().nowMs() + 60 * MINUTE), 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        player().lastSaveTime = c.saved;
        // Only calculates and never pays, so the heroes stay at level 200 and the same 1201 holds
        // for every case.
        earn().calculate();
        EXPECT_EQ(earn().gold, 100 * 1201 * c.periods);
        EXPECT_EQ(earn().exp, 5 * 1201 * c.periods);
        // The number of items is drawn between a quarter and half of the periods: 168 to 336 for a
        // full week, and exactly 0 when there are no periods.
        EXPECT_GE(earn().items, c.periods / 4);
        EXPECT_LE(earn().items, c.periods / 2);
    }
}

TEST_F(OfflineEarnTest, rewardItemsPastTheBagsFreeCellsArePaidAsGoldInOneSum) {
    Inventory& bag = player().inventory();
    const nlohmann::json& sword = *harness.game().embed->items.findFirst({"id"}, {"weapon_sandy_common"});
    // Leaves exactly two cells free.
    for (int i = 0; i < Inventory::COLUMNS * Inventory::ROWS - 2; ++i) bag.add(ItemRecord(sword), false);
    auto filled = [&bag] {
        int count = 0;
        bag.array.forEach(
            [&](int, int, const std::shared_ptr<ItemUI>& view) { count += view->isEmpty() ? 0 : 1; });
        return count;
    };
    // Holds only if the bag was empty at the start and each sword took a cell of its own.
    ASSERT_EQ(filled(), Inventory::COLUMNS * Inventory::ROWS - 2);
    player().lastSaveTime = 1;
    earn().show();
    ASSERT_FALSE(earn().hidden);
    std::int64_t gold = earn().gold;
    // Worked out before hide(), from the same number of items that the payout uses.
    OfflineEarn::ItemTier tier = OfflineEarn::itemTier(earn().items);
    ASSERT_GT(tier.count, 2) << "more reward items than free cells";
    double purse = player().gold().amount;
    earn().hide();
    EXPECT_EQ(filled(), Inventory::COLUMNS * Inventory::ROWS) << "the free cells took their items";
    // Strictly more than the gold shown, since the items without a cell add their worth.
    EXPECT_GT(player().gold().amount, purse + static_cast<double>(gold)) << "the rest came as gold";
}

TEST_F(OfflineEarnTest, theExperienceOfTheTimeAwayLevelsTheHeroesUp) {
    for (auto& hero : player().heroes) hero->level = 200;
    awayFor(7LL * 24 * 60 * MINUTE);
    earn().show();
    ASSERT_FALSE(earn().hidden);
    std::int64_t gold = earn().gold;
    double purse = player().gold().amount;
    // Items that find no cell would add gold, and the exact comparison of the purse below would
    // fail.
    earn().items = 0;  // the reward items have their own test
    earn().hide();
    EXPECT_DOUBLE_EQ(player().gold().amount, purse + static_cast<double>(gold));
    EXPECT_GT(player().heroes.front()->level, 200) << "the experience levels the heroes up";
    // The sums are cleared by the payout, so closing the panel again cannot pay them twice.
    EXPECT_EQ(earn().gold, 0);
}

TEST_F(OfflineEarnTest, aShowWhileThePanelIsOpenPaysTheShownSumsFirst) {
    awayFor(30 * MINUTE);
    earn().show();
    ASSERT_FALSE(earn().hidden);
    double purse = player().gold().amount;
    // The pause renewed the save time: nothing new, but the shown 1400 are paid.
    awayFor(0);
    // show() first pays what the open panel holds, 100 * 7 * 2 = 1400, and then calculates anew.
    // No time has passed, so the panel ends up closed.
    earn().show();
    EXPECT_TRUE(earn().hidden);
    EXPECT_DOUBLE_EQ(player().gold().amount, purse + 1400);
    // Nothing is left to pay, so the purse stays as it is.
    earn().hide();
    EXPECT_DOUBLE_EQ(player().gold().amount, purse + 1400);
}

TEST_F(OfflineEarnTest, aTwentyMinutePauseLeftInADungeonOpensOnePeriod) {
    Director& director = harness.director();
    director.enterDungeon(0);
    // The dungeon is entered over some frames, so this waits for the state, ten frames at most.
    for (int i = 0; i < 10 && director.state != Director::STATE_DUNGEON; ++i) harness.frames(1);
    ASSERT_EQ(director.state, Director::STATE_DUNGEON);
    harness.game().pause();
    clock().advance(20 * MINUTE);
    // resume() has to open the panel by itself: the test neither calls show() nor runs a frame
    // after it.
    harness.game().resume();
    EXPECT_EQ(director.state, Director::STATE_DUNGEON);
    EXPECT_FALSE(earn().hidden);
    // Twenty minutes hold one full period: 100 * 7 * 1.
    EXPECT_EQ(earn().gold, 700);
    EXPECT_EQ(earn().timeTxt->text, "00:20");
}

TEST_F(OfflineEarnTest, theDoubleButtonShowsOnlyWithAnOfferAndARewardDoublesOnce) {
    AdOffer& offer = *harness.director().ui->adOffer;
    awayFor(30 * MINUTE);
    earn().show();
    offer.offerAvailable = false;
    harness.frames(1);
    EXPECT_EQ(earn().doubleBtn->alpha, 0);
    EXPECT_FALSE(earn().doubleBtn->touchable);
    offer.offerAvailable = true;
    // The button fades in, so it needs more frames than the single one it takes to be gone above.
    harness.frames(20);
    ASSERT_EQ(earn().doubleBtn->alpha, 1);

    double purse = player().gold().amount;
    harness.tapOn(*earn().doubleBtn);
    EXPECT_TRUE(offer.isDoubleGold);
    EXPECT_FALSE(earn().hidden);  // the video plays first
    offer.rewardHandler();
    EXPECT_TRUE(earn().hidden);
    // Twice the 1400 of two periods. The reward also closes the panel, so the second call finds
    // nothing to double.
    EXPECT_DOUBLE_EQ(player().gold().amount, purse + 2800);
    offer.rewardHandler();
    EXPECT_DOUBLE_EQ(player().gold().amount, purse + 2800);

    // A reward that comes after the panel was collected pays nothing more.
    awayFor(30 * MINUTE);
    earn().show();
    harness.frames(20);
    purse = player().gold().amount;
    double shown = static_cast<double>(earn().gold);  // the first payout levelled the heroes up
    harness.tapOn(*earn().doubleBtn);
    // Tapping the background collects the plain sum while the video is still owed, so the late
    // reward must find an empty panel.
    harness.tapOn(*earn().bg);
    EXPECT_TRUE(earn().hidden);
    offer.rewardHandler();
    EXPECT_DOUBLE_EQ(player().gold().amount, purse + shown);
}
