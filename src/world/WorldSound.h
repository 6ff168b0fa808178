#pragma once

#include <string>

// The sounds the world starts: music tracks, the ambience and the short effects.
// SoundManager implements it; tests use a stand-in that records what was asked for.
class WorldSound {
public:
    virtual ~WorldSound() = default;

    virtual void play(const std::string& track, bool fadeIn = false, bool force = false) = 0;
    virtual void stop(bool fade = false) = 0;
    virtual void playAmbient(const std::string& name) = 0;
    // "hit", "die" and "heal" play one of their numbered variants.
    virtual void sfx(const std::string& name, double volume = 1) = 0;
};
