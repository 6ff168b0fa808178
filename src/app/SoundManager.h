#pragma once

#include <optional>
#include <string>

#include "world/WorldSound.h"

class Game;
class SoundDevice;

// Plays everything the player hears: one music track at a time (each heard three times in a
// row, then silent until another track, a forced one or a resume), one looping ambience
// (dungeon "in" or hub "out"), short sound effects, and a silent keep-alive channel. Sounds
// come from the platform's sound device by name; the restart timers are the device's
// one-shot wall-clock timers, which fire between frames. Owned by Game, updated once per
// normal frame after Bg and before Camera. The world asks for its sounds as a WorldSound.
class SoundManager : public WorldSound {
public:
    static constexpr const char* STATE_PLAY = "play";
    static constexpr const char* STATE_STOP = "stop";
    static constexpr const char* AMBIENT_IN = "in";
    static constexpr const char* AMBIENT_OUT = "out";
    // Music and ambience start this far into their sound.
    static constexpr double START_MS = 25;
    static constexpr int HIT_GAP_FRAMES = 4;
    // The second thinning of hit sounds: a hit is dropped with chance 1 / (this x frames).
    static constexpr double HIT_THINNING = 0.3;

    // The sound of a music track and how long before its end its restart timer fires.
    struct Track {
        std::string sound;
        double offsetMs;
    };

    Game* game;
    std::string state = STATE_STOP;
    std::string lastTrack;
    std::string lastAmbient;
    int tick = 0;
    int lastHitCD = 0;
    // The second thinning of hit sounds, off by default: the 4-frame gap alone already keeps
    // a brawl from drowning the music, and this one drops hits mostly in the first seconds.
    bool thinHits = false;
    // Frames since the manager was made, never reset (the second thinning of hits).
    long hitFrames = 0;

    explicit SoundManager(Game* game);
    ~SoundManager() override;
    SoundManager(const SoundManager&) = delete;
    SoundManager& operator=(const SoundManager&) = delete;

    // Asks for a music track; a track already asked for stays as it is unless forced.
    void play(const std::string& track, bool fadeIn = false, bool force = false) override;
    // Ends the music: at once (music and ambience channels) or, with fade, by sinking volume.
    void stop(bool fade = false) override;
    // Plays the last track again from its start, with a fresh count of plays.
    void resume();
    void playAmbient(const std::string& name) override;
    void stopAmbient();
    // "hit", "die" and "heal" play one of their numbered variants.
    void sfx(const std::string& name, double volume = 1) override;
    void playFix();
    void stopFix();
    void update();

    // The sound of a track name, or none for a name that has no music.
    static std::optional<Track> trackOf(const std::string& track);
    // The sound name of an ambience ("in" or "out"), or empty.
    static std::string ambientSound(const std::string& name);

    int musicChannel() const { return musicCh; }
    int ambientChannel() const { return ambientCh; }
    int fixChannel() const { return fixCh; }
    int restartCount() const { return restarts; }

private:
    SoundDevice& device();
    bool paused() const;
    void restartTrack();
    void stopMusicChannel();
    void cancelMusicTimer();
    std::string variant(const std::string& name);
    // Whether the second thinning drops this hit sound.
    bool thinnedOut();

    int musicCh = 0;
    int musicTimer = 0;
    int restarts = 0;
    int ambientCh = 0;
    int ambientTimer = 0;
    int fixCh = 0;
};
