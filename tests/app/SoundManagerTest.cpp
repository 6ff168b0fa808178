/*
 * Checks which sounds the sound manager starts, when it repeats them and when it keeps silent.
 * Requests go through the manager to a null device that records each play, and the tests read that
 * record together with the manager's own state. Two kinds of time are moved by hand: advance()
 * moves the clock, which drives track and ambience repeats, while update() counts frames, which
 * drives fades and the gap between hits. The director's state matters too, because ambience is not
 * started during a pause.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <set>
#include <string>

#include "app/Director.h"
#include "app/Game.h"
#include "app/SoundManager.h"
#include "base/Settings.h"
#include "platform/Platform.h"
#include "platform/clock/TestClock.h"
#include "platform/sound/NullSoundDevice.h"
#include "support/GameHarness.h"

namespace {

// The game's sound manager over the null device and the test clock; no frame runs, so
// nothing but the test asks for sounds.
class SoundManagerTest : public ::testing::Test {
protected:
    GameHarness harness{true};
    Game& game = harness.game();
    SoundManager& sound = *game.soundManager;
    // The cast is valid only while the harness platform uses the null device; the tests need its
    // record of plays.
    NullSoundDevice& device = static_cast<NullSoundDevice&>(harness.platform->sound());

    // Building the game already starts sounds, such as the silent keep-alive loop. Clearing the
    // record lets each test count from zero.
    void SetUp() override { device.plays.clear(); }
    // Moves the wall clock on and delivers the timers that came due.
    void advance(double ms) {
        // The clock takes whole milliseconds. Rounding up makes sure that a timer due after a
        // fractional sound length has really come due.
        harness.platform->testClock()->advance(static_cast<int64_t>(std::ceil(ms)));
        device.poll();
    }
    // Counts starts since the record was last cleared, not sounds still playing.
    int count(const std::string& name) const {
        return static_cast<int>(std::count_if(device.plays.begin(), device.plays.end(),
                                              [&](const auto& play) { return play.name == name; }));
    }
};

// The number after "game" picks the dungeon's music and the part after the underscore picks its
// variant, so "game6_2" gives "hell2". Both parts of game7 share "title", and some dungeons have
// no music at all, which trackOf() reports as an empty optional.
TEST(SoundManagerTracks, trackNamesMapToTheirSoundsAndOffsets) {
    struct Case {
        const char* track;
        const char* sound;  // null: no music
        double offset;
    } cases[] = {{"title", "title", 0},    {"overworld", "overworld", 0}, {"boss1", "boss1", 0},
                 {"game1_1", "sandy1", 0}, {"game6_2", "hell2", 0},       {"game7_1", "title", 0},
                 {"game7_2", "title", 0},  {"game9_1", "heaven1", 10},    {"game13_2", "glacial2", 10},
                 {"game8_1", nullptr, 0},  {"game10_2", nullptr, 0},      {"game14_1", nullptr, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.track);
        auto track = SoundManager::trackOf(c.track);
        ASSERT_EQ(track.has_value(), c.sound != nullptr);
        // A track without music has nothing to compare, and the empty optional must not be
        // dereferenced.
        if (!track) continue;
        EXPECT_EQ(track->sound, c.sound);
        EXPECT_EQ(track->offsetMs, c.offset);
    }
}

TEST_F(SoundManagerTest, everyTrackAmbienceAndEffectHasABuiltSound) {
    const char* names[] = {"title",  "overworld", "boss1", "ambientIn", "ambientOut", "door", "sell",
                           "button", "inventory", "coger", "hit8",      "die3",       "heal2"};
    for (const char* name : names) EXPECT_TRUE(device.has(name)) << name;
    // The numbers left out are those without music of their own: 7 falls back to "title", while 8,
    // 10 and 14 have none.
    for (int number : {1, 2, 3, 4, 5, 6, 9, 11, 12, 13}) {
        for (int part : {1, 2}) {
            auto track = SoundManager::trackOf("game" + std::to_string(number) + "_" + std::to_string(part));
            ASSERT_TRUE(track);
            EXPECT_TRUE(device.has(track->sound)) << track->sound;
        }
    }
}

TEST_F(SoundManagerTest, aTrackIsHeardThreeTimesThenOnlyTheAmbienceGoesOn) {
    sound.play("game1_1");
    ASSERT_FALSE(device.plays.empty());
    EXPECT_EQ(device.plays.back().name, "sandy1");
    EXPECT_EQ(device.plays.back().startMs, SoundManager::START_MS);
    EXPECT_EQ(device.plays.back().volume, 1);
    EXPECT_EQ(sound.state, SoundManager::STATE_PLAY);
    double length = device.lengthMs("sandy1");
    // play() made the first start and the timers add two more. The fourth step would reveal a
    // start too many.
    for (int i = 0; i < 4; ++i) advance(length);
    EXPECT_EQ(count("sandy1"), 3);
    EXPECT_EQ(sound.state, SoundManager::STATE_STOP);
    EXPECT_FALSE(device.isPlaying(sound.musicChannel()));

    // The ambience repeats on its own timer, so one ambience length adds exactly one start even
    // though the music has stopped.
    int ambience = count("ambientIn");
    advance(device.lengthMs("ambientIn"));
    EXPECT_EQ(count("ambientIn"), ambience + 1);

    // A track that has run out still counts as the current one, so asking for it again starts
    // nothing. Another track starts normally.
    sound.play("game1_1");
    EXPECT_EQ(count("sandy1"), 3);
    sound.play("game1_2");
    EXPECT_EQ(count("sandy2"), 1);
    EXPECT_EQ(sound.state, SoundManager::STATE_PLAY);
}

TEST_F(SoundManagerTest, theSameTrackIsNotRestartedUnlessForced) {
    sound.play("title");
    int first = sound.musicChannel();
    sound.play("title");
    EXPECT_EQ(count("title"), 1);
    // The second argument asks for a fade-in, the third forces a restart. The forced start gets a
    // new channel and the old one is stopped, so the track is never heard twice at once.
    sound.play("title", false, true);
    EXPECT_EQ(count("title"), 2);
    EXPECT_FALSE(device.isPlaying(first));
    EXPECT_TRUE(device.isPlaying(sound.musicChannel()));
}

TEST_F(SoundManagerTest, enteringADungeonLetsTheHubTrackEndUnderTheDungeonAmbience) {
    sound.play("overworld", true);
    EXPECT_EQ(device.plays.back().volume, 0);
    for (int i = 0; i < 10; ++i) sound.update();
    // Each update closes a tenth of the distance to full volume, so the gap after ten updates is
    // 0.9^10, about 0.349, and the volume about 0.651.
    EXPECT_NEAR(device.volume(sound.musicChannel()), 1 - std::pow(0.9, 10), 1e-9);

    // With true, stop() does not cut the music: it plays on, barely fading, while the ambience
    // starts beside it. Eight updates together take only 0.0002 off.
    sound.stop(true);
    sound.playAmbient(SoundManager::AMBIENT_IN);
    EXPECT_TRUE(device.isPlaying(sound.musicChannel()));
    EXPECT_TRUE(device.isPlaying(sound.ambientChannel()));
    double before = device.volume(sound.musicChannel());
    for (int i = 0; i < 8; ++i) sound.update();
    EXPECT_NEAR(device.volume(sound.musicChannel()), before - 0.0002, 1e-9);
    // The track reaches its end here and, having been stopped, is not repeated.
    advance(device.lengthMs("overworld"));
    EXPECT_EQ(count("overworld"), 1);
}

TEST_F(SoundManagerTest, optionsOffPlayNothingOfTheirKind) {
    Settings& settings = *game.settings;
    settings.musicEnabled = false;
    sound.play("game2_1");
    EXPECT_EQ(count("ambientIn"), 1);
    EXPECT_EQ(count("goblin1"), 0);
    // The skipped track is not remembered, unlike a track that has no music of its own.
    EXPECT_TRUE(sound.lastTrack.empty());
    sound.update();
    EXPECT_EQ(sound.state, SoundManager::STATE_STOP);

    settings.soundEnabled = false;
    device.plays.clear();
    sound.play("overworld");
    // Five updates outlast the gap between hits, so it is the option that silences "hit" and not
    // the gap.
    for (int i = 0; i < 5; ++i) sound.update();
    for (const char* name : {"hit", "die", "heal", "door", "button"}) sound.sfx(name);
    EXPECT_TRUE(device.plays.empty());
}

TEST_F(SoundManagerTest, aTrackWithoutMusicPlaysNothingButIsRemembered) {
    sound.play("game10_1", false, true);
    EXPECT_EQ(sound.lastTrack, "game10_1");
    EXPECT_EQ(sound.state, SoundManager::STATE_PLAY);
    // The state says playing although no channel is open, so code using musicChannel() must expect
    // NO_CHANNEL.
    EXPECT_EQ(sound.musicChannel(), SoundDevice::NO_CHANNEL);
    EXPECT_EQ(count("ambientIn"), 1);
    EXPECT_EQ(device.plays.size(), 1u);
}

TEST_F(SoundManagerTest, pauseSilencesAndResumeReplaysTheLastTrackWithoutAmbience) {
    sound.play("overworld");
    Director& director = *game.director;
    std::string before = director.state;
    // resume() runs while the state is still paused, which is why it brings back the music, at
    // full volume, but no ambience.
    director.state = Director::STATE_PAUSE;
    sound.stop();
    EXPECT_FALSE(device.isPlaying(sound.musicChannel()));
    EXPECT_FALSE(device.isPlaying(sound.ambientChannel()));
    device.plays.clear();
    sound.resume();
    ASSERT_EQ(device.plays.size(), 1u);
    EXPECT_EQ(device.plays[0].name, "overworld");
    EXPECT_EQ(device.plays[0].volume, 1);
    EXPECT_EQ(sound.lastTrack, "overworld");
    // The state must be restored before the timer fires: an ambience timer that fires during a
    // pause starts nothing.
    director.state = before;
    // The ambience restart timer still pending from the first play brings it back.
    advance(device.lengthMs("ambientOut"));
    EXPECT_EQ(count("ambientOut"), 1);
}

TEST_F(SoundManagerTest, anAmbienceTimerFiringInPauseLeavesTheAmbienceOff) {
    sound.playAmbient(SoundManager::AMBIENT_OUT);
    game.director->state = Director::STATE_PAUSE;
    advance(device.lengthMs("ambientOut"));
    // The second step shows that the timer that fired in the pause did not start the ambience late
    // either.
    advance(device.lengthMs("ambientOut"));
    EXPECT_EQ(count("ambientOut"), 1);
    sound.play("game3_1");
    EXPECT_EQ(count("ambientIn"), 0);
}

TEST_F(SoundManagerTest, effectVariantsStayWithinTheirCounts) {
    struct Case {
        const char* name;
        int variants;
    } cases[] = {{"die", 3}, {"heal", 2}, {"hit", 8}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        device.plays.clear();
        std::set<std::string> heard;
        for (int i = 0; i < 200; ++i) {
            // Without these frames the gap rule would drop most hits, and the count of 200 would
            // fail.
            for (int frame = 0; frame < SoundManager::HIT_GAP_FRAMES; ++frame) sound.update();
            sound.sfx(c.name, 0.3);
        }
        ASSERT_EQ(device.plays.size(), 200u);
        for (const auto& play : device.plays) {
            heard.insert(play.name);
            EXPECT_EQ(play.volume, 0.3);
            EXPECT_EQ(play.startMs, 0);
        }
        std::set<std::string> expected;
        for (int v = 1; v <= c.variants; ++v) expected.insert(c.name + std::to_string(v));
        // 200 draws make a missing variant very unlikely: with eight equal chances it happens
        // about twice in 100 billion runs. An extra name would fail as well.
        EXPECT_EQ(heard, expected);
    }
    device.plays.clear();
    sound.sfx("door", 0.5);
    // "door" has no variants and plays under its plain name, while an unknown name is ignored
    // without an error.
    sound.sfx("nosuchsound");
    ASSERT_EQ(device.plays.size(), 1u);
    EXPECT_EQ(device.plays[0].name, "door");
}

TEST_F(SoundManagerTest, atMostOneHitSoundEveryFourFrames) {
    for (int frame = 0; frame < 4; ++frame) sound.update();
    sound.sfx("hit");
    sound.sfx("hit");
    EXPECT_EQ(device.plays.size(), 1u);
    for (int frame = 0; frame < 3; ++frame) sound.update();
    // Three frames are one too few. This dropped hit does not restart the gap, so a single further
    // frame is enough.
    sound.sfx("hit");
    EXPECT_EQ(device.plays.size(), 1u);
    sound.update();
    sound.sfx("hit");
    EXPECT_EQ(device.plays.size(), 2u);
}

TEST_F(SoundManagerTest, theSecondThinningDropsEarlyHitsWithoutDividingByZero) {
    sound.thinHits = true;
    // Sets the gap as already passed, so that only the thinning can drop the hit.
    sound.lastHitCD = SoundManager::HIT_GAP_FRAMES;
    // The counter starts at 0: the chance is past 1 and the hit is dropped.
    ASSERT_EQ(sound.hitFrames, 0);
    sound.sfx("hit");
    EXPECT_TRUE(device.plays.empty());
    // After a minute fewer than one hit in a hundred is dropped.
    for (int frame = 0; frame < 3600; ++frame) sound.update();
    int heard = 0;
    for (int i = 0; i < 100; ++i) {
        for (int frame = 0; frame < SoundManager::HIT_GAP_FRAMES; ++frame) sound.update();
        sound.sfx("hit");
        // The record is not cleared inside the loop, so this is the running total; one drop in 100
        // is allowed.
        heard = static_cast<int>(device.plays.size());
    }
    EXPECT_GE(heard, 99);
}

TEST_F(SoundManagerTest, theKeepAliveChannelLoopsSilentlyUntilStopped) {
    EXPECT_TRUE(device.isPlaying(sound.fixChannel()));
    sound.stopFix();
    EXPECT_FALSE(device.isPlaying(sound.fixChannel()));
    sound.playFix();
    // The loop started with the game was cleared from the record in SetUp(), so the one entry
    // comes from playFix().
    ASSERT_EQ(device.plays.size(), 1u);
    EXPECT_EQ(device.plays[0].name, "title");
    EXPECT_EQ(device.plays[0].loops, INT_MAX);
    EXPECT_EQ(device.plays[0].volume, 0);
    EXPECT_TRUE(device.isPlaying(sound.fixChannel()));
}

}  // namespace
