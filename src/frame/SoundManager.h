#pragma once

#include <string>

class Game;

// Plays the music (one track at a time), the looping ambience, the sound effects and the
// silent keep-alive channel. Owned by Game, updated once per normal frame.
class SoundManager {
public:
    Game* game;
    std::string state = "stop";
    std::string lastTrack;
    std::string lastAmbient;
    bool ambientPlaying = false;
    bool fixPlaying = false;
    double musicVolume = 0;
    int tick = 0;
    int lastHitCD = 0;

    explicit SoundManager(Game* game);
    void play(const std::string& track, bool fadeIn = false, bool force = false);
    void stop(bool fade = false);
    // Plays the last track again from its start.
    void resume();
    void playAmbient(const std::string& name);
    void stopAmbient();
    void sfx(const std::string& name, double volume = 1);
    void playFix() { fixPlaying = true; }
    void stopFix() { fixPlaying = false; }
    void update();
};
