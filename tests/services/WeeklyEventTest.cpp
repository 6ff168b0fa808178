/*
 * Tests the weekly event from its calendar arithmetic up to a raid played through the interface.
 * The first tests call static functions with plain numbers; the others run on a fixture that
 * launches the whole game on a test clock. Some of those set raid counts or the clock directly and
 * read the outcome from the inventory, the beasts or the reward texts. The last one works mostly
 * by taps and frames, from the hub into a dungeon and back.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <nlohmann/json.hpp>

#include "actors/Actor.h"
#include "actors/Hero.h"
#include "app/Director.h"
#include "app/Game.h"
#include "interface/InfoBox.h"
#include "interface/UI.h"
#include "platform/Platform.h"
#include "platform/clock/TestClock.h"
#include "platform/engine/Bitmap.h"
#include "platform/engine/Container.h"
#include "platform/engine/Engine.h"
#include "platform/engine/HeadlessRunner.h"
#include "platform/engine/Image.h"
#include "platform/engine/Rect.h"
#include "platform/engine/Stage.h"
#include "player/BeastItem.h"
#include "player/Beastmaster.h"
#include "player/Inventory.h"
#include "player/ItemUI.h"
#include "player/Party.h"
#include "player/Player.h"
#include "services/APIs.h"
#include "services/WeeklyEvent.h"
#include "support/GameHarness.h"
#include "world/Hub.h"
#include "world/LevelInfo.h"
#include "world/LevelManager.h"

using nlohmann::json;

namespace {

constexpr std::int64_t DAY = 86'400'000;
// 1970-01-05 00:00 UTC, the first Monday after the epoch.
constexpr std::int64_t FIRST_MONDAY = 4 * DAY;

TEST(WeeklyEventWeeks, weeksTurnOverOnMondaysAndTheEventsFollowEachOther) {
    struct Case {
        std::int64_t millis;
        int week, event;
    };
    // The event is the week index modulo three, plus one: week 3 gives 3 % 3 + 1 = 1 again. The
    // entries one minute before the first Monday and one millisecond before the fourth check the
    // turnover from below.
    for (const Case& c : {Case{0, 0, 1}, Case{FIRST_MONDAY - 60'000, 0, 1}, Case{FIRST_MONDAY, 1, 2},
                          Case{FIRST_MONDAY + 7 * DAY, 2, 3}, Case{FIRST_MONDAY + 14 * DAY, 3, 1},
                          Case{FIRST_MONDAY + 21 * DAY - 1, 3, 1}}) {
        SCOPED_TRACE(c.millis);
        double day = WeeklyEvent::dayNumberAt(c.millis);
        EXPECT_EQ(WeeklyEvent::weekIndexFor(day), c.week);
        EXPECT_EQ(WeeklyEvent::eventIdFor(day), c.event);
    }
}

TEST(WeeklyEventWeeks, aSingleItemRewardGrowsWithTheAscensionLevel) {
    EXPECT_EQ(WeeklyEvent::rewardLevel(2), 14);
    EXPECT_EQ(WeeklyEvent::rewardLevel(3), 21);
    // Seven levels per ascension would make this 0; the reward still has level 5.
    EXPECT_EQ(WeeklyEvent::rewardLevel(0), 5);
}

// The whole game on the test clock (a week of event 1, "Heart"), entered at ascension 2.
class WeeklyEventGame : public ::testing::Test {
protected:
    // The first argument keeps the game's own data folder, whose events and items the tests name;
    // the seed is fixed so that draws repeat. The harness must stay the first member, because the
    // references below are bound from it, and they point into the launched app, which relaunch()
    // replaces.
    GameHarness harness{false, 20261229};
    Director& director = harness.director();
    Player& player = *director.player;
    WeeklyEvent& weekly = player.weeklyEvent();

    // Adds up stack sizes, not cells, so ten tomes in one cell count as 10; empty cells arrive as
    // null views.
    int bagCount(const std::string& name) {
        int count = 0;
        player.inventory().array.forEach([&](int, int, const std::shared_ptr<ItemUI>& view) {
            if (view && view->data.name() == name) count += view->data.amount();
        });
        return count;
    }
    // Clock and day number are set from the same moment so that week and modifier agree. The panel
    // is opened and closed before a test reads the event's data or modifiers.
    void atWeek(std::int64_t millis) {
        harness.platform->testClock()->set(millis);
        weekly.dayNum = WeeklyEvent::dayNumberAt(millis);
        weekly.open();
        weekly.close();
    }
    Bitmap shot(const std::string& name) {
        Bitmap picture = harness.runner->screenshot();
        if (const char* keep = std::getenv("QUILLMERE_KEEP_SHOTS"))
            picture.savePng((std::filesystem::path(keep) / (name + ".png")).string());
        return picture;
    }
};

TEST_F(WeeklyEventGame, theSecondModifierChangesEveryFiveMinutesThroughItsList) {
    // Week index 1 holds event 2, whose second list starts with "doubleHealth" and has eight ids.
    std::int64_t period = 300'000;
    // 800 periods are 240,000,000 ms, not quite three days, so week 1 still runs. That is a
    // multiple of the eight-id cycle, and the Monday itself lies 144 such cycles after the epoch,
    // so the moment lands on the list's first id.
    std::int64_t start = FIRST_MONDAY + 8 * period * 100;
    atWeek(start);
    ASSERT_EQ(weekly.data["id"], 2);
    EXPECT_TRUE(weekly.hasModifier("impenetrable"));
    EXPECT_TRUE(weekly.hasModifier("doubleHealth"));
    atWeek(start + period);
    EXPECT_TRUE(weekly.hasModifier("doubleAttackSpeed"));
    EXPECT_FALSE(weekly.hasModifier("doubleHealth"));
    atWeek(start + 8 * period);
    EXPECT_TRUE(weekly.hasModifier("doubleHealth"));
    EXPECT_FALSE(weekly.hasModifier("friendlyFire"));
}

TEST_F(WeeklyEventGame, claimingGivesEveryRewardReachedSinceTheLastClaim) {
    player.resetLevel = 2;
    // The test clock's start falls in week index 2811, a multiple of three, hence event 1.
    ASSERT_EQ(weekly.data["id"], 1);
    weekly.completedRaids = 3;
    weekly.claimedRewards = 1;
    // Three raids done and one reward claimed leave rewards 2 and 3 due.
    weekly.claimRewards();
    EXPECT_EQ(weekly.claimedRewards, 3);
    EXPECT_EQ(bagCount("Red Tome"), 0) << "reward 1 was claimed before";
    EXPECT_EQ(weekly.rewardText(1), "CLAIMED!");
    EXPECT_EQ(weekly.rewardText(4), "SPRIGGAN");
    // Reward 3, a single piece of gear: soulbound, one charge, level 14 at ascension 2.
    bool found = false;
    player.inventory().array.forEach([&](int, int, const std::shared_ptr<ItemUI>& view) {
        if (!view || view->data.text("id") != "chest_dread") return;
        found = true;
        EXPECT_TRUE(view->data.flag("soulbound"));
        EXPECT_EQ(view->data.numberOr("charges", 0), 1);
        EXPECT_EQ(view->data.numberOr("level", 0), 14);
    });
    // Without this the checks in the callback would pass unseen if no such item were in the bag.
    EXPECT_TRUE(found);
    // Nothing new to claim changes nothing.
    weekly.claimRewards();
    EXPECT_EQ(weekly.claimedRewards, 3);
    // The pet reward: a level-20 pet at ascension 2.
    weekly.completedRaids = 4;
    weekly.claimRewards();
    int petLevel = 0;
    for (const auto& beast : player.beastmaster().beastList)
        if (beast->data.value("id", "") == "spriggan_defender") petLevel = beast->level;
    EXPECT_EQ(petLevel, 20);
}

TEST_F(WeeklyEventGame, savedCountsCarryOverOnlyForTheSameEventAndWeek) {
    json current = weekly.save();
    ASSERT_EQ(current.size(), 4u);
    struct Case {
        json saved;
        int completed;
    };
    int week = current[3].get<int>();
    // Events repeat every three weeks, so week - 3 has the same id and the week number alone marks
    // it as old. An array without a week is accepted; another id, a text or negative count and a
    // wrong shape leave 0.
    for (const Case& c : {Case{json::array({1, 3, 1, week}), 3}, Case{json::array({1, 3, 1}), 3},
                          Case{json::array({2, 3, 1, week}), 0}, Case{json::array({1, 3, 1, week - 3}), 0},
                          Case{json::array({1, "x", 1}), 0}, Case{json::array({1, -4, 1}), 0},
                          Case{json::object(), 0}, Case{json::array({1}), 0}}) {
        SCOPED_TRACE(c.saved.dump());
        // Cleared each time, or the 3 of an accepted case would still stand in a rejected one.
        weekly.completedRaids = weekly.claimedRewards = 0;
        weekly.load(c.saved);
        EXPECT_EQ(weekly.completedRaids, c.completed);
    }
}

TEST_F(WeeklyEventGame, theRaidNeedsAnEventHeroInTheFrontRow) {
    harness.enterHub();
    weekly.open();
    // Event 1 asks for the warrior or the healer; neither stands in this front row, whose
    // heroes an ascension-2 player has (a locked hero stands idle and says nothing).
    player.resetLevel = 2;
    player.party().load("archer*paladin*assassin");
    weekly.startRaid();
    EXPECT_FALSE(weekly.opened);
    EXPECT_TRUE(player.party().opened);
    EXPECT_EQ(director.state, Director::STATE_HUB);
    bool asked = false;
    for (const auto& hero : player.heroes)
        asked = asked || hero->lastSaid.find("TO*THE PARTY!") != std::string::npos;
    EXPECT_TRUE(asked);
}

// From the title: the statue of an ascension-2 player opens the panel, its lower part starts
// the raid, the boss floor's stairs count it, and a claim fills the bag.
TEST_F(WeeklyEventGame, theStatueLeadsToARaidThatCountsAndAClaimThatPays) {
    harness.enterHub();
    player.resetLevel = 2;
    // The hub is entered again because the ascension level was set after the first arrival.
    director.goBase(Director::STATE_HUB);
    harness.frames(10);
    ASSERT_FALSE(harness.game().apis->isGuest);
    auto statue = director.levelManager->hub->weeklyEvent.lock();
    ASSERT_TRUE(statue);
    harness.tapOn(*statue->image);
    harness.frames(20);
    ASSERT_TRUE(weekly.opened);
    EXPECT_EQ(weekly.data["id"], 1);
    shot("weekly-1-panel");
    // Kept for the later taps too, which assume the panel opens at the same place after the raid.
    double left = weekly.holder->x, top = weekly.holder->y;
    harness.tap(left + 100, top + 60);
    EXPECT_TRUE(weekly.isHelp);
    harness.frames(10);
    shot("weekly-2-help");
    harness.tap(left + 100, top + 60);
    EXPECT_FALSE(weekly.isHelp);
    harness.tap(left + 100, top + 205);
    harness.frames(5);
    EXPECT_FALSE(weekly.opened);
    for (int i = 0; i < 300 && director.state != Director::STATE_DUNGEON; ++i) harness.frames(1);
    ASSERT_EQ(director.state, Director::STATE_DUNGEON);
    EXPECT_TRUE(director.isEvent);
    LevelInfo& info = *director.levelManager->levelInfo;
    EXPECT_EQ(info.dungeonId(), "goblin");
    // The boss floor's stairs end the raid as cleared.
    info.bossFloor = true;
    director.nextFloor();
    for (int i = 0; i < 300 && director.state != Director::STATE_HUB; ++i) harness.frames(1);
    ASSERT_EQ(director.state, Director::STATE_HUB);
    EXPECT_EQ(weekly.completedRaids, 1);
    weekly.open();
    harness.frames(20);
    shot("weekly-3-completed");
    // The picture of reward 3 tells of the gear at its reward level.
    harness.tap(left + 220, top + 116);
    InfoBox& panel = *director.ui->infoBox;
    EXPECT_TRUE(panel.visible);
    EXPECT_EQ(panel.data.text("id"), "chest_dread");
    EXPECT_EQ(panel.data.numberOr("level", 0), WeeklyEvent::rewardLevel(2));
    panel.hide(1);
    harness.frames(5);
    // One raid is done, so one reward is due: the ten tomes of reward 1.
    harness.tap(left + 100, top + 130);
    EXPECT_EQ(weekly.claimedRewards, 1);
    EXPECT_EQ(bagCount("Red Tome"), 10);
    EXPECT_EQ(weekly.rewardText(1), "CLAIMED!");
}

}  // namespace
