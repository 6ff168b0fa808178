#pragma once

#include <string>
#include <vector>

namespace assettool {

// The recipes of data/sound, as read by SoundParser and rendered by Synth (format in
// data/sound/README.md). Plain data.

// One oscillator of an effect, with a pitch slide and a percussive envelope.
struct ToneRecipe {
    std::string wave = "square";  // square, triangle, saw, sine, noise
    double from = 440, to = 440;  // Hz at the start and end of the tone
    double at = 0, length = 0.1;  // seconds
    double attack = 0.002;
    double gain = 1;
    double duty = 0.5;
    double vibratoRate = 0, vibratoDepth = 0;  // Hz, semitones
    double lowpass = 0;                        // Hz, 0 = off
};

struct EffectRecipe {
    std::string name;
    std::vector<ToneRecipe> tones;
};

// An instrument of a track.
struct VoiceRecipe {
    std::string name;
    std::string wave = "square";
    double gain = 0.3;
    double duty = 0.5;
    int octave = 4;
    double attack = 0.005, decay = 0.1, sustain = 0.6, release = 0.08;
    double vibratoRate = 0, vibratoDepth = 0;
    double lowpass = 0;
    double echo = 0;    // feedback of a three-step echo, 0 = off
    double detune = 0;  // cents of a second, detuned oscillator, 0 = off
};

// One step of one line: a pitch (semitones from the key's root), a hold, a rest or a drum hit.
struct Step {
    enum Kind { REST, HOLD, NOTE, DRUM } kind = REST;
    int semitone = 0;
    char drum = 0;
};

struct PatternRecipe {
    std::string name;
    std::vector<std::pair<std::string, std::vector<Step>>> lines;  // voice name (or "drums") -> steps
    int length = 0;
};

struct TrackRecipe {
    std::string name;
    double tempo = 120;
    int stepsPerBeat = 4;
    int root = 0;  // semitones above C
    double minSeconds = 60;
    double drumGain = 0.4;
    std::vector<VoiceRecipe> voices;
    std::vector<PatternRecipe> patterns;
    std::vector<std::string> order;
};

// A layer of an ambience loop: filtered noise, or occasional random blips.
struct LayerRecipe {
    std::string kind = "noise";  // noise, blips
    double gain = 0.3;
    double lowpass = 400, highpass = 0;
    double wobble = 0.1;  // Hz of the slow swell of a noise layer
    double every = 3;     // mean seconds between blips
    double from = 1500, to = 600, length = 0.08;
    std::string wave = "sine";
};

struct AmbienceRecipe {
    std::string name;
    double seconds = 60;
    unsigned seed = 1;
    std::vector<LayerRecipe> layers;
};

struct SoundBook {
    std::vector<EffectRecipe> effects;
    std::vector<TrackRecipe> tracks;
    std::vector<AmbienceRecipe> ambiences;
    std::vector<std::string> names() const;
};

}  // namespace assettool
