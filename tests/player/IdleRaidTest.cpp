/*
 * Leaves the hub alone and checks when the party begins to raid without its player, and when the
 * heroes give tips. The raid follows a count, idleTime: at its start value a hero asks a question,
 * a wait follows, then isIdle goes up and the party enters a dungeon. Calling stopIdle stands in
 * for the player's touch and puts the count back to 0. Tips hang on director.tick instead, so that
 * test moves to chosen ticks. Speech is read from lastSaid, which has to be cleared before a check
 * so that an older line is not mistaken for a new one.
 */
#include <gtest/gtest.h>

#include <functional>
#include <nlohmann/json.hpp>
#include <string>

#include "actors/Hero.h"
#include "app/Director.h"
#include "app/Game.h"
#include "player/IdleRaid.h"
#include "player/Player.h"
#include "services/Shop.h"
#include "support/GameHarness.h"
#include "world/LevelInfo.h"
#include "world/LevelManager.h"

namespace {

// The hub of a game on the shipped data, left alone by the player.
class IdleRaidTest : public ::testing::Test {
protected:
    GameHarness harness{false, 5};
    Director& director = harness.director();
    Player& player = *director.player;
    Hero& warrior = *player.heroes[0];

    void SetUp() override {
        harness.enterHub();
        ASSERT_EQ(director.state, Director::STATE_HUB);
    }
    // Forgets what the heroes said.
    void hush() {
        for (auto& hero : player.heroes) hero->lastSaid.clear();
    }
    // Whether a hero said one of its own tips since the last hush; "" when nobody spoke.
    bool tipSaid() {
        for (auto& hero : player.heroes)
            if (isTip(hero->id, hero->lastSaid)) return true;
        return false;
    }
    bool anyoneSpoke() const {
        for (auto& hero : player.heroes)
            if (!hero->lastSaid.empty()) return true;
        return false;
    }
    // Whether the text is one of the hero's tips.
    bool isTip(const std::string& heroId, const std::string& text) {
        // The json is const, so heroId must be a key of Tips: nlohmann's const operator[] cannot
        // insert a missing key.
        const nlohmann::json& tips = (*harness.director().game->json)["Tips"];
        for (const auto& line : tips[heroId])
            if (line == text) return true;
        return false;
    }
};

}  // namespace

TEST_F(IdleRaidTest, anUntouchedHubAsksThenRaidsByItselfAndATouchWelcomesThePlayerBack) {
    ASSERT_TRUE(harness.runUntil(1600, [&] { return player.idleTime >= Player::IDLE_START_FRAMES; }));
    EXPECT_EQ(player.idleTime, Player::IDLE_START_FRAMES);
    EXPECT_EQ(warrior.lastSaid, "Are you*there?");
    EXPECT_TRUE(player.startingIdle);
    EXPECT_FALSE(player.isIdle);
    ASSERT_TRUE(harness.runUntil(260, [&] { return player.isIdle; }));
    // The question and the raid lie at least 238 counted frames apart; the limit of 260 leaves a
    // little room.
    EXPECT_GE(player.idleTime, Player::IDLE_START_FRAMES + 238);
    EXPECT_EQ(warrior.lastSaid, "No problem, time to raid*on our own");
    ASSERT_TRUE(harness.runUntil(260, [&] { return director.state == Director::STATE_DUNGEON; }));
    EXPECT_EQ(director.levelManager->levelInfo->currentDungeonNumber, 0);
    EXPECT_EQ(director.levelManager->levelInfo->currentFloor, 1);

    player.idleRaid().stopIdle();
    EXPECT_FALSE(player.isIdle);
    EXPECT_EQ(player.idleTime, 0);
    EXPECT_EQ(warrior.lastSaid, "Oh! You are back,*Welcome!");
}

TEST_F(IdleRaidTest, aTouchInTheFirstFourSecondsEndsTheStartSilently) {
    player.idleTime = Player::IDLE_START_FRAMES - 1;
    harness.frames(1);
    ASSERT_EQ(warrior.lastSaid, "Are you*there?");
    harness.frames(60);
    player.idleRaid().stopIdle();
    // 60 + 400 frames are well past the wait of about 238 measured above, so a start that was
    // still pending would have shown itself by now.
    harness.frames(400);
    EXPECT_FALSE(player.isIdle);
    EXPECT_FALSE(player.startingIdle);
    EXPECT_NE(warrior.lastSaid, "No problem, time to raid*on our own");
    EXPECT_NE(warrior.lastSaid, "Oh! You are back,*Welcome!");
    EXPECT_EQ(director.state, Director::STATE_HUB);
}

TEST_F(IdleRaidTest, aShopOpenAtTheStartFrameHoldsIdleRaidingUntilATouch) {
    player.shop().opened = true;
    player.idleTime = Player::IDLE_START_FRAMES;
    harness.frames(10);
    // The open shop stops the count.
    EXPECT_EQ(player.idleTime, Player::IDLE_START_FRAMES);
    player.shop().opened = false;
    // The count already stands at the start value when the shop closes, and 300 more frames bring
    // no question. Only after stopIdle has reset it does a fresh count start the raid.
    harness.frames(300);
    EXPECT_FALSE(player.startingIdle);
    EXPECT_FALSE(player.isIdle);
    EXPECT_NE(warrior.lastSaid, "Are you*there?");
    player.idleRaid().stopIdle();
    ASSERT_TRUE(harness.runUntil(1600, [&] { return player.startingIdle; }));
    EXPECT_EQ(warrior.lastSaid, "Are you*there?");
}

TEST_F(IdleRaidTest, tipsComeEvery400TicksUntilTheHubIsLeftAloneOrRaidsByItself) {
    // The hub entry set the tick to 110: the first tip is drawn at 400 and said 1.5 s later.
    hush();
    ASSERT_TRUE(harness.runUntil(400, [&] { return director.tick % Player::TIP_TICKS == 0; }));
    EXPECT_EQ(director.tick, 400);
    harness.frames(80);
    EXPECT_FALSE(anyoneSpoke());
    // At 60 frames a second 1.5 s is 90 frames, which lies between the silent 80 and these 100.
    harness.frames(20);
    EXPECT_TRUE(tipSaid());

    // Again at 800.
    hush();
    ASSERT_TRUE(harness.runUntil(400, [&] { return director.tick == 800; }));
    harness.frames(100);
    EXPECT_TRUE(tipSaid());

    // From idleTime 1200 on nobody gives tips.
    ASSERT_TRUE(harness.runUntil(400, [&] { return director.tick == 1190; }));
    hush();
    // Ten ticks remain until 1200, so the idle count reaches its limit just as the tip falls due.
    player.idleTime = Player::TIP_IDLE_LIMIT - 10;
    ASSERT_TRUE(harness.runUntil(400, [&] { return director.tick == 1200; }));
    harness.frames(100);
    EXPECT_FALSE(tipSaid());

    // Nor while the party raids by itself.
    ASSERT_TRUE(harness.runUntil(400, [&] { return director.tick == 1590; }));
    // The reset takes away the idle limit as a reason for silence. It must come before isIdle is
    // set by hand, because stopIdle clears that flag.
    player.idleRaid().stopIdle();
    player.isIdle = true;
    hush();
    ASSERT_TRUE(harness.runUntil(400, [&] { return director.tick == 1600; }));
    harness.frames(100);
    EXPECT_FALSE(tipSaid());
}
