/*
 * Checks which music track is asked for as a raiding party moves between floors, reaches the boss
 * or is wiped out. The fixture goes through the hub into a dungeon; the tests then set floor,
 * ascension and flags by hand and call one step of the raid. The answer is read from the sound
 * manager's last track and state.
 */
#include <gtest/gtest.h>

#include <string>

#include "app/Director.h"
#include "app/Game.h"
#include "app/SoundManager.h"
#include "player/Player.h"
#include "player/RaidFlow.h"
#include "support/GameHarness.h"
#include "world/LevelInfo.h"
#include "world/LevelManager.h"

namespace {

// A raid in Sandy Caverns, with the party's leaving of each floor asked for directly.
class FloorMusicTest : public ::testing::Test {
protected:
    // The references below are bound from this object, so it must stay declared before them.
    GameHarness harness{false, 3};
    Director& director = harness.director();
    Player& player = *director.player;
    LevelInfo& info = *director.levelManager->levelInfo;
    SoundManager& sound = *harness.game().soundManager;

    void SetUp() override {
        harness.enterHub();
        director.enterDungeon(0);
        harness.frames(10);
        ASSERT_EQ(director.state, Director::STATE_DUNGEON);
    }
    // The track asked for when the party leaves the floor; empty when none is.
    std::string leave(int floor) {
        // Emptied first, so that an empty answer means this call asked for nothing, not that an
        // older track was left over.
        sound.lastTrack.clear();
        player.goingNext = false;
        info.currentFloor = floor;
        info.bossFloor = false;
        player.raidFlow().nextFloor();
        return sound.lastTrack;
    }
};

TEST_F(FloorMusicTest, oddFloorsTakeTurnsWithTheDungeonsTwoTracks) {
    struct Case {
        int resetLevel;
        int floor;
        const char* track;
    };
    // Boss floor 9 at ascension 4: nothing skips; at ascension 1 the boss floor is 6.
    const Case cases[] = {{4, 1, "game1_1"}, {4, 2, ""},        {4, 3, "game1_2"}, {4, 5, "game1_1"},
                          {4, 7, "game1_2"}, {1, 3, "game1_2"}, {1, 5, ""},        {0, 4, ""}};
    // The floor's remainder by 4 tells the track: 1 and 5 give game1_1, 3 and 7 give game1_2.
    // Floor 5 at ascension 1 is odd yet silent, because boss floor 6 comes next.
    for (const Case& c : cases) {
        SCOPED_TRACE("ascension " + std::to_string(c.resetLevel) + " floor " + std::to_string(c.floor));
        player.resetLevel = c.resetLevel;
        EXPECT_EQ(leave(c.floor), c.track);
    }
}

TEST_F(FloorMusicTest, theBossFloorPlaysTheBossTrack) {
    player.resetLevel = 0;
    player.goingNext = false;
    info.currentFloor = info.getBossFloor() - 1;
    director.levelManager->nextFloor();
    EXPECT_TRUE(info.bossFloor);
    EXPECT_EQ(sound.lastTrack, "boss1");
    EXPECT_EQ(sound.state, SoundManager::STATE_PLAY);
}

TEST_F(FloorMusicTest, aWipedPartyFadesTheMusicOut) {
    sound.play("game1_1");
    ASSERT_EQ(sound.state, SoundManager::STATE_PLAY);
    player.goingNext = false;
    player.raidFlow().everybodyDead();
    EXPECT_EQ(sound.state, SoundManager::STATE_STOP);
    EXPECT_EQ(sound.lastTrack, "game1_1");
}

}  // namespace
