/*
 * Follows a raid from entering the dungeon to its end by a wipe, an ascension or the stairs. Wipes
 * and floor changes are started by direct calls to the raid flow; the change of floor or state
 * comes only after a delay, so tests run frames and then look. The flag goingNext is set during
 * that delay and keeps a second ending from being started. Reports are read back from the recorded
 * analytics, savedata and stats.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "actors/Hero.h"
#include "app/Director.h"
#include "base/PlayerStats.h"
#include "interface/Battlelog.h"
#include "player/Player.h"
#include "player/RaidFlow.h"
#include "player/Roster.h"
#include "services/SaveData.h"
#include "support/GameHarness.h"
#include "world/LevelInfo.h"
#include "world/LevelManager.h"

namespace {

// A raid in Sandy Caverns on the shipped data, lost or left as the test asks.
struct Raid {
    GameHarness harness{false, 9};
    Director& director = harness.director();
    Player& player = *director.player;
    LevelInfo& info = *director.levelManager->levelInfo;

    // The hub comes first and the level is set before the dungeon is entered, so the raid starts
    // with it. The frames give the change to the dungeon time to finish.
    explicit Raid(int level = 0, int dungeon = 0) {
        harness.enterHub();
        player.resetLevel = level;
        director.enterDungeon(dungeon);
        harness.frames(5);
    }
    void wipe() {
        for (auto& hero : player.heroes)
            if (hero->active) hero->dead = true;
        player.raidFlow().everybodyDead();
    }
    bool raidOver(const std::string& action) const {
        return harness.analyticsHas("event", "RAID OVER", action, "");
    }
};

}  // namespace

TEST(RaidFlow, aWipeIsReportedWithItsFloorOnceAndTheHubFollowsThreeSecondsLater) {
    struct Case {
        bool bossFloor, idle;
        const char* action;
    };
    // The action text is made of the dungeon, the floor, the ascension level and the idle flag.
    // Floor 3 reads as 3rd, but on a boss floor the word true stands in its place.
    const Case cases[] = {{false, false, "sandy 3rd AL2 I:false"},
                          {true, false, "sandy true AL2 I:false"},
                          {false, true, "sandy 3rd AL2 I:true"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.action);
        Raid raid(2);
        ASSERT_EQ(raid.director.state, Director::STATE_DUNGEON);
        raid.player.stats().raidFloor = 3;
        raid.info.bossFloor = c.bossFloor;
        raid.player.isIdle = c.idle;
        int saves = raid.director.savedata->saves;
        raid.wipe();
        EXPECT_TRUE(raid.raidOver(c.action));
        EXPECT_EQ(raid.director.savedata->saves, saves + 1);
        EXPECT_TRUE(raid.player.goingNext);
        // A second wipe, or the stairs, while the raid ends: nothing more.
        raid.player.raidFlow().everybodyDead();
        raid.player.raidFlow().nextFloor();
        EXPECT_EQ(raid.director.savedata->saves, saves + 1);
        // After 170 frames the dungeon must still be there, and within 30 more the hub must
        // follow. This brackets three seconds at 60 frames a second, which is frame 180.
        raid.harness.frames(170);
        EXPECT_EQ(raid.director.state, Director::STATE_DUNGEON);
        ASSERT_TRUE(raid.harness.runUntil(30, [&] { return raid.director.state == Director::STATE_HUB; }));
        EXPECT_FALSE(raid.player.goingNext);
        EXPECT_EQ(raid.info.currentFloor, 0);
        for (int i = 0; i < 2; ++i) EXPECT_FALSE(raid.player.heroes[i]->dead);
    }
}

TEST(RaidFlow, aWipeInTheSanctuaryAscendsAndTheHubShowsNoRaidSummary) {
    Raid raid(0, Director::DUNGEON_SANCTUARY);
    raid.player.clearedBosses = {true, true, false, false, false, false};
    raid.wipe();
    ASSERT_TRUE(raid.harness.runUntil(300, [&] { return raid.director.state == Director::STATE_HUB; }));
    // Here the wipe counts as success: the level rises from 0 to 1, and the two cleared bosses are
    // wiped from the list, which keeps its six entries.
    EXPECT_EQ(raid.player.resetLevel, 1);
    EXPECT_TRUE(raid.player.battlelog().hidden);
    EXPECT_EQ(raid.player.clearedBosses, std::vector<bool>(6, false));
    raid.harness.frames(2);
    EXPECT_EQ(raid.player.roster().firstLivingHero()->lastSaid, "We did it! We ascended to*LEVEL 1");
    EXPECT_EQ(raid.player.stats().value(PlayerStats::ASCENSION_WON), 0);
}

TEST(RaidFlow, aPartyThatDiesOnItsWayDownIsSentHomeFromTheNewFloor) {
    Raid raid(0);
    raid.player.raidFlow().nextFloor();
    EXPECT_TRUE(raid.player.goingNext);
    EXPECT_EQ(raid.director.tick, 0);
    // The stairs have already set goingNext, so this wipe is not reported at once. It is noticed
    // after the arrival, and the report then names the 2nd floor.
    raid.wipe();
    EXPECT_FALSE(raid.raidOver("sandy 1st AL0 I:false")) << "not counted while leaving";
    ASSERT_TRUE(raid.harness.runUntil(200, [&] { return raid.info.currentFloor == 2; }));
    raid.harness.frames(1);
    EXPECT_TRUE(raid.raidOver("sandy 2nd AL0 I:false"));
    ASSERT_TRUE(raid.harness.runUntil(200, [&] { return raid.director.state == Director::STATE_HUB; }));
}

TEST(RaidFlow, theStairsSayAFloorLineAndChangeTheFloorThreeSecondsLater) {
    Raid raid(0);
    raid.player.raidFlow().nextFloor();
    // The pointer is asserted before its use, because the next check reads the line spoken by this
    // hero.
    Hero* speaker = raid.player.roster().fastestHero();
    ASSERT_NE(speaker, nullptr);
    EXPECT_FALSE(speaker->lastSaid.empty());
    raid.harness.frames(170);
    // The floor changes with the same delay as the return to the hub: still 1 after 170 frames,
    // and 2 at most 30 frames later.
    EXPECT_EQ(raid.info.currentFloor, 1);
    ASSERT_TRUE(raid.harness.runUntil(30, [&] { return raid.info.currentFloor == 2; }));
    EXPECT_EQ(raid.player.stats().raidFloor, 2);
    EXPECT_FALSE(raid.player.goingNext);
}
