#pragma once

#include <string>
#include <vector>

#include "SoundRecipe.h"

namespace assettool {

// The small synthesiser: renders effect, track and ambience recipes to mono samples in [-1, 1]
// at 44100 Hz, normalised below full scale. Stateless; safe to call from several threads.
class Synth {
public:
    static constexpr int RATE = 44100;
    static constexpr double EFFECT_PEAK = 0.8;
    static constexpr double MUSIC_PEAK = 0.8;
    static constexpr double AMBIENCE_PEAK = 0.5;

    static std::vector<float> effect(const EffectRecipe& recipe);
    // At least the recipe's minimum length, a whole number of passes, wrapped so the end runs into the start.
    static std::vector<float> track(const TrackRecipe& recipe);
    // Cross-faded at the loop point so the end runs into the start.
    static std::vector<float> ambience(const AmbienceRecipe& recipe);

    static void normalise(std::vector<float>& samples, double peak);
};

}  // namespace assettool
