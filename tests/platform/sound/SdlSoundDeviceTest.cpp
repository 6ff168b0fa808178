/*
 * Checks the SDL sound device against the same contract as the silent one: lengths, start offsets,
 * volumes and channels. One sound is loaded, played, stopped and played again, to show that a
 * handle belongs to one play and not to a mixer channel.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/clock/TestClock.h"
#include "platform/runtime/Log.h"
#include "platform/sound/SdlSoundDevice.h"
#include "support/ScratchFolder.h"
#include "support/TestWav.h"

// Runs on SDL's dummy audio driver, which mixes without a sound card.
TEST(SdlSoundDevice, playsLoadedSoundsOnChannelsWithOffsetAndVolume) {
    // Has to come before open, which starts the audio. The final 0 keeps a driver already chosen
    // in the environment.
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    ScratchFolder folder;
    writeTestWav(folder.path, "title", 3000);
    TestClock clock;
    Log log("", false);
    std::string error;
    auto device = SdlSoundDevice::open(clock, folder.path, log, error);
    ASSERT_TRUE(device) << error;
    EXPECT_NEAR(device->lengthMs("title"), 3000, 1);
    EXPECT_FALSE(device->has("nothing"));
    // Three seconds of sound leave ample time for the checks below before it could end by itself.
    int channel = device->play("title", 25, 0, 0.25);
    ASSERT_NE(channel, SoundDevice::NO_CHANNEL);
    EXPECT_TRUE(device->isPlaying(channel));
    EXPECT_DOUBLE_EQ(device->volume(channel), 0.25);
    device->setVolume(channel, 0.7);
    EXPECT_DOUBLE_EQ(device->volume(channel), 0.7);
    // The offset equals the length, so nothing is left to play and no channel is taken.
    EXPECT_EQ(device->play("title", 3000, 0, 1), SoundDevice::NO_CHANNEL);
    device->stop(channel);
    EXPECT_FALSE(device->isPlaying(channel));
    int next = device->play("title", 0, 0, 1);
    EXPECT_NE(next, channel) << "a reused mixer channel gets a new handle";
    device->stop(channel);
    EXPECT_TRUE(device->isPlaying(next)) << "a stale handle must not stop the new sound";
}
