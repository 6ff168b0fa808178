/*
 * Checks the silent sound device, which takes sound lengths from WAV files but measures playing
 * time on a TestClock. Tests move that clock by hand, so a channel ends at an exact millisecond
 * without waiting. Timers also depend on the clock, but their callbacks run inside poll.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cmath>

#include "platform/clock/TestClock.h"
#include "platform/sound/NullSoundDevice.h"
#include "support/ScratchFolder.h"
#include "support/TestWav.h"

class NullSoundDeviceTest : public testing::Test {
protected:
    // The device is built before these files exist, so it has to look sounds up later than in its
    // constructor.
    void SetUp() override {
        writeTestWav(folder.path, "hit1", 500);
        writeTestWav(folder.path, "title", 2000, 2);
    }
    ScratchFolder folder;
    TestClock clock;
    // Must stay below folder and clock: members are built in the order of declaration, and the
    // device needs both.
    NullSoundDevice device{clock, folder.path};
};

TEST_F(NullSoundDeviceTest, knowsSoundsAndTheirLengthsFromTheAssetFolder) {
    EXPECT_TRUE(device.has("hit1"));
    EXPECT_NEAR(device.lengthMs("hit1"), 500, 0.1);
    EXPECT_NEAR(device.lengthMs("title"), 2000, 0.1);
    // An unknown name, a path that leads out of the folder and an empty name are all treated as no
    // sound, with length 0 and no channel.
    for (const char* missing : {"game8_1", "../sound/hit1", ""}) {
        SCOPED_TRACE(missing);
        EXPECT_FALSE(device.has(missing));
        EXPECT_EQ(device.lengthMs(missing), 0);
        EXPECT_EQ(device.play(missing, 0, 0, 1), SoundDevice::NO_CHANNEL);
    }
}

TEST_F(NullSoundDeviceTest, channelPlaysForTheSoundsLengthFromTheOffsetTimesTheLoops) {
    // Starting 100 ms into a 500 ms sound leaves 400 ms. Loop counts 0 and 1 would be hard to tell
    // apart here, so the second call uses 2, which gives 2 x 400 = 800 ms.
    int once = device.play("hit1", 100, 0, 0.5);
    int twice = device.play("hit1", 100, 2, 1);
    // 2000 ms times INT_MAX does not fit in 32 bits, so the end time needs a wider type. Volume 0
    // still occupies a channel.
    int endless = device.play("title", 0, INT_MAX, 0);
    ASSERT_NE(once, SoundDevice::NO_CHANNEL);
    EXPECT_NE(once, twice);
    EXPECT_DOUBLE_EQ(device.volume(once), 0.5);
    clock.advance(399);
    EXPECT_TRUE(device.isPlaying(once));
    clock.advance(1);
    EXPECT_FALSE(device.isPlaying(once));
    // A finished channel reads as volume 0, not as its last volume.
    EXPECT_EQ(device.volume(once), 0);
    EXPECT_TRUE(device.isPlaying(twice));
    clock.advance(400);
    EXPECT_FALSE(device.isPlaying(twice));
    clock.advance(1'000'000);
    EXPECT_TRUE(device.isPlaying(endless));
    device.stop(endless);
    EXPECT_FALSE(device.isPlaying(endless));
    EXPECT_EQ(device.play("hit1", 500, 0, 1), SoundDevice::NO_CHANNEL)
        << "an offset at the end plays nothing";
    // The refused play at the end offset is not recorded, so three remain.
    ASSERT_EQ(device.plays.size(), 3u);
    EXPECT_EQ(device.plays[1].loops, 2);
}

TEST_F(NullSoundDeviceTest, volumeIsKeptExactlyAndClamped) {
    int channel = device.play("title", 25, 0, 0);
    for (int i = 0; i < 10; ++i)
        device.setVolume(channel, device.volume(channel) + (1 - device.volume(channel)) * 0.1);
    EXPECT_NEAR(device.volume(channel), 1 - std::pow(0.9, 10), 1e-12);
    device.setVolume(channel, 3);
    EXPECT_EQ(device.volume(channel), 1);
    device.setVolume(channel, -1);
    EXPECT_EQ(device.volume(channel), 0);
}

TEST_F(NullSoundDeviceTest, timersFireOnlyFromPollWhenDueAndCanBeCancelled) {
    std::vector<std::string> fired;
    device.startTimer(200, [&] { fired.push_back("b"); });
    int cancelled = device.startTimer(100, [&] { fired.push_back("cancelled"); });
    device.startTimer(100, [&] {
        fired.push_back("a");
        // Started during poll with no delay, this is due at once but must wait for the next poll;
        // otherwise a timer that restarts itself could keep poll from returning.
        device.startTimer(0, [&] { fired.push_back("chained"); });
    });
    device.cancelTimer(cancelled);
    clock.advance(1000);
    EXPECT_TRUE(fired.empty()) << "nothing fires outside poll";
    device.poll();
    // Order follows the due times, 100 before 200, although "b" was started first.
    EXPECT_EQ(fired, (std::vector<std::string>{"a", "b"}));
    device.poll();
    EXPECT_EQ(fired.back(), "chained");
    // Cancelling a timer again must do no harm.
    device.cancelTimer(cancelled);
}

// A game of days plays millions of sounds; the device keeps only the latest.
TEST_F(NullSoundDeviceTest, keepsTheLatestPlaysAndNoMore) {
    for (int i = 0; i < 5000; ++i) {
        device.play("hit1", 0, 0, (i % 100) / 100.0);
        EXPECT_LE(device.plays.size(), NullSoundDevice::KEPT_PLAYS);
    }
    // Old plays may be dropped in batches, but at least half of the limit stays. The clock stands
    // still, so none of these sounds has ended.
    EXPECT_GE(device.plays.size(), NullSoundDevice::KEPT_PLAYS / 2);
    // The last round is i = 4999, and 99 / 100 = 0.99.
    EXPECT_DOUBLE_EQ(device.plays.back().volume, 0.99) << "the newest play is last";
}
