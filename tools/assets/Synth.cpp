/*
 * Turns sound recipes into mono sample buffers by summing oscillators and filtered noise. Effects
 * are built from addTone; tracks turn steps into notes with collectNotes, render them with
 * renderVoice, and add drums from renderDrum; ambiences mix noise layers with blips made by
 * addTone. The renderers add into a buffer rather than overwrite it, so layers can be stacked in
 * one. Oscillators and filters carry state from sample to sample and must be stepped in order, one
 * instance per signal. Tracks and ambiences render past their end and fold the surplus into the
 * start before normalise sets the final level, because folding can change the peak.
 */
#include "Synth.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "Noise.h"

namespace assettool {

namespace {

constexpr double PI = 3.14159265358979323846;
// A double, so that dividing a sample index by it gives fractional seconds instead of a truncated
// integer.
constexpr double RATE = Synth::RATE;

// Rounds off a jump of the waveform to reduce aliasing. t is the phase since the jump in 0..1 and
// dt the phase step per sample. The result rises from -1 to 0 in the first step after the jump,
// climbs from 0 to 1 in the last step before it, and is 0 elsewhere.
double blep(double t, double dt) {
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1;
    }
    if (t > 1 - dt) {
        t = (t - 1) / dt;
        return t * t + t + t + 1;
    }
    return 0;
}

// A band-limited oscillator for one voice or tone.
class Oscillator {
public:
    Oscillator(const std::string& name, double duty, uint32_t seed) : duty(duty), seed(seed) {
        // Any name not listed here, "noise" included, selects NOISE.
        wave = name == "square"     ? SQUARE
               : name == "saw"      ? SAW
               : name == "triangle" ? TRIANGLE
               : name == "sine"     ? SINE
                                    : NOISE;
    }

    double next(double freq) {
        // The cap at half a cycle per sample also keeps phase below 1.5 after the addition, so
        // subtracting 1 once is enough to wrap it.
        const double dt = std::min(0.5, freq / RATE);
        double v = 0;
        if (wave == SQUARE) {
            v = phase < duty ? 1 : -1;
            // The square jumps up at phase 0 and down at phase duty, hence two corrections of
            // opposite sign. At phase 0 the sum is 1 - 1 = 0, the middle of the jump.
            v += blep(phase, dt);
            v -= blep(std::fmod(phase + 1 - duty, 1.0), dt);
        } else if (wave == SAW) {
            v = 2 * phase - 1 - blep(phase, dt);
        } else if (wave == TRIANGLE) {
            v = 4 * std::abs(phase - 0.5) - 1;
        } else if (wave == SINE) {
            v = std::sin(2 * PI * phase);
        } else {
            v = held;
        }
        phase += dt;
        if (phase >= 1) {
            phase -= 1;
            // Noise holds one random value per cycle, so the frequency sets how often it changes:
            // at 4410 Hz about every 10 samples. It is silent until the first wrap because held
            // starts at 0.
            held = noise::unit(seed, counter++) * 2 - 1;
        }
        return v;
    }

private:
    enum Wave { SQUARE, SAW, TRIANGLE, SINE, NOISE } wave;
    double duty;
    uint32_t seed;
    uint32_t counter = 0;
    double phase = 0;
    double held = 0;
};

// One-pole low-pass filter.
class LowPass {
public:
    // A cutoff of 0 gives a = 1, which passes the input through unchanged.
    explicit LowPass(double cutoff) : a(cutoff > 0 ? 1 - std::exp(-2 * PI * cutoff / RATE) : 1) {}
    double next(double x) { return y += a * (x - y); }

private:
    double a;
    double y = 0;
};

// Adds one tone to out, growing the buffer when the tone ends beyond it. Samples already there are
// kept, so tones may overlap.
void addTone(std::vector<float>& out, const ToneRecipe& t, uint32_t seed) {
    Oscillator osc(t.wave, t.duty, seed);
    LowPass lp(t.lowpass);
    const auto start = static_cast<size_t>(t.at * RATE);
    const auto count = static_cast<size_t>(t.length * RATE);
    if (out.size() < start + count) out.resize(start + count, 0.f);
    for (size_t i = 0; i < count; ++i) {
        const double u = static_cast<double>(i) / count;
        const double time = i / RATE;
        // The slide is geometric, so equal times cover equal musical intervals: from 440 to 880
        // the midpoint is about 622 Hz, not 660. Both ends must be above zero.
        double freq = t.from * std::pow(t.to / t.from, u);
        if (t.vibratoRate > 0)
            freq *= std::pow(2.0, t.vibratoDepth * std::sin(2 * PI * t.vibratoRate * time) / 12);
        // Rises linearly to 1 during the attack, then falls as a square to 0 at the tone's end.
        // With an attack of 0 the first branch is never taken, so nothing is divided by zero.
        const double env = time < t.attack
                               ? time / t.attack
                               : std::pow(1 - (time - t.attack) / std::max(1e-6, t.length - t.attack), 2);
        out[start + i] += static_cast<float>(lp.next(osc.next(freq)) * env * t.gain);
    }
}

struct Note {
    size_t start;   // sample
    size_t length;  // samples until the release starts
    int semitone;
};

void renderVoice(std::vector<float>& out, const VoiceRecipe& v, const std::vector<Note>& notes, int root,
                 uint32_t seed) {
    LowPass lp(v.lowpass);
    std::vector<float> dry(out.size(), 0.f);
    for (const Note& n : notes) {
        // Octave 4 with root 0 and semitone 0 gives 60; semitone 9 gives 69, which the next line
        // maps to 440 Hz.
        const double midi = 12.0 * (v.octave + 1) + root + n.semitone;
        const double freq = 440.0 * std::pow(2.0, (midi - 69) / 12);
        Oscillator osc(v.wave, v.duty, seed + static_cast<uint32_t>(n.start));
        Oscillator twin(v.wave, v.duty, seed + 7 + static_cast<uint32_t>(n.start));
        const double twinFreq = freq * std::pow(2.0, v.detune / 1200);
        const size_t releaseSamples = static_cast<size_t>(v.release * RATE);
        // Runs past the note's length for the release and stops at the end of the buffer. Notes
        // are summed, so a release can ring under the next note.
        for (size_t i = 0; i < n.length + releaseSamples && n.start + i < dry.size(); ++i) {
            const double time = i / RATE;
            double env;
            if (time < v.attack)
                env = time / v.attack;
            else
                env = v.sustain + (1 - v.sustain) * std::exp(-(time - v.attack) / std::max(1e-4, v.decay));
            // The release scales whatever level the envelope has reached down to 0, so a note cut
            // short in its attack or decay doesn't jump.
            if (i >= n.length)
                env *= 1 - static_cast<double>(i - n.length) / std::max<size_t>(1, releaseSamples);
            double f = freq;
            if (v.vibratoRate > 0 && time > 0.15)
                f *= std::pow(2.0, v.vibratoDepth * std::sin(2 * PI * v.vibratoRate * time) / 12);
            double s = osc.next(f);
            // f / freq is the vibrato factor, so both oscillators bend together and the detune
            // interval stays constant.
            if (v.detune != 0) s = 0.5 * (s + twin.next(twinFreq * f / freq));
            dry[n.start + i] += static_cast<float>(s * env);
        }
    }
    // Filtering happens after all notes are summed, so a single filter state runs across the whole
    // voice.
    for (size_t i = 0; i < dry.size(); ++i) out[i] += static_cast<float>(lp.next(dry[i]) * v.gain);
}

// The notes one voice plays over `passes` of the pattern sequence: a note step starts a note,
// a hold step lengthens it, anything else ends it.
template <typename SampleAt>
std::vector<Note> collectNotes(const std::string& voice, const std::vector<const PatternRecipe*>& sequence,
                               int passes, SampleAt sampleAt) {
    std::vector<Note> notes;
    // Not reset between patterns or passes, so a hold at the start of a pattern can extend a note
    // from the one before. A pattern without a line for this voice counts as rests and ends the
    // note.
    bool open = false;
    int step = 0;
    for (int pass = 0; pass < passes; ++pass) {
        for (const auto* p : sequence) {
            const std::vector<Step>* line = nullptr;
            for (const auto& [name, steps] : p->lines)
                if (name == voice) line = &steps;
            for (int i = 0; i < p->length; ++i, ++step) {
                const Step s = line ? (*line)[i] : Step{};
                if (s.kind == Step::NOTE) {
                    notes.push_back({sampleAt(step), sampleAt(step + 1) - sampleAt(step), s.semitone});
                    open = true;
                } else if (s.kind == Step::HOLD && open) {
                    // Measured from the note's start to the end of this step, so rounding doesn't
                    // add up. At 0.125 s per step, a note with two holds lasts sampleAt(3) = 16538
                    // samples when it starts at step 0.
                    notes.back().length = sampleAt(step + 1) - notes.back().start;
                } else {
                    open = false;
                }
            }
        }
    }
    return notes;
}

// Mixes a sine with falling pitch and filtered noise under a decaying envelope, cut off at the end
// of out. A kind that isn't in the table makes at() throw.
void renderDrum(std::vector<float>& out, size_t start, char kind, uint32_t seed) {
    struct Shape {
        double length, from, to, toneGain, noiseGain, noiseCut, decay;
    };
    static const std::map<char, Shape> shapes{
        {'k', {0.22, 140, 42, 1.0, 0.15, 2000, 0.07}}, {'s', {0.18, 210, 160, 0.35, 0.8, 6000, 0.05}},
        {'h', {0.05, 1, 1, 0.0, 0.5, 12000, 0.012}},   {'o', {0.2, 1, 1, 0.0, 0.45, 11000, 0.06}},
        {'t', {0.25, 150, 90, 0.8, 0.1, 2500, 0.08}},  {'c', {0.9, 1, 1, 0.0, 0.5, 9000, 0.3}},
    };
    const Shape& sh = shapes.at(kind);
    LowPass body(sh.noiseCut), low(600);
    double phase = 0;
    const auto count = static_cast<size_t>(sh.length * RATE);
    for (size_t i = 0; i < count && start + i < out.size(); ++i) {
        const double time = i / RATE;
        // The exponential alone never reaches 0; the linear factor closes it at the last sample to
        // avoid a click.
        const double env = std::exp(-time / sh.decay) * (1 - static_cast<double>(i) / count);
        const double freq = sh.to + (sh.from - sh.to) * std::exp(-time / 0.03);
        // Phase is accumulated because the pitch changes; computing it as time times frequency
        // would bend the sweep.
        phase += freq / RATE;
        const double white = noise::unit(seed, static_cast<uint32_t>(start + i)) * 2 - 1;
        double hiss = body.next(white);
        if (kind == 'h' || kind == 'o' || kind == 'c' || kind == 's') hiss -= low.next(hiss);  // keep the top
        out[start + i] +=
            static_cast<float>((std::sin(2 * PI * phase) * sh.toneGain + hiss * sh.noiseGain) * env);
    }
}

}  // namespace

void Synth::normalise(std::vector<float>& samples, double peak) {
    float top = 0;
    for (float s : samples) top = std::max(top, std::abs(s));
    // Silence has no peak to scale and would divide by zero.
    if (top <= 0) return;
    const float k = static_cast<float>(peak / top);
    for (float& s : samples) s *= k;
}

std::vector<float> Synth::effect(const EffectRecipe& recipe) {
    std::vector<float> out;
    uint32_t seed = 1;
    for (const ToneRecipe& t : recipe.tones)
        addTone(out, t, noise::hash(seed++, static_cast<uint32_t>(recipe.name.size())));
    const size_t fade = std::min<size_t>(out.size(), 64);
    // Fades the last 64 samples, down to 0 at the very last one, so an effect doesn't end in a
    // click.
    for (size_t i = 0; i < fade; ++i) out[out.size() - 1 - i] *= static_cast<float>(i) / fade;
    normalise(out, EFFECT_PEAK);
    return out;
}

std::vector<float> Synth::track(const TrackRecipe& recipe) {
    const double stepSeconds = 60.0 / recipe.tempo / recipe.stepsPerBeat;
    std::vector<const PatternRecipe*> sequence;
    for (const auto& name : recipe.order)
        for (const auto& p : recipe.patterns)
            if (p.name == name) sequence.push_back(&p);
    int songSteps = 0;
    for (const auto* p : sequence) songSteps += p->length;
    // Whole passes only: 64 steps of 0.125 s make 8 s, so a minimum of 60 s gives ceil(7.5) = 8
    // passes, or 64 s.
    const int passes =
        std::max(1, static_cast<int>(std::ceil(recipe.minSeconds / (songSteps * stepSeconds))));
    const int totalSteps = songSteps * passes;
    // Rounds each step from the start of the track, so steps that aren't a whole number of samples
    // don't drift: 5512.5 samples per step gives 5513, then 11025.
    auto sampleAt = [&](int step) { return static_cast<size_t>(std::llround(step * stepSeconds * RATE)); };
    const size_t length = sampleAt(totalSteps);
    const size_t tail = static_cast<size_t>(2 * RATE);
    std::vector<float> mix(length + tail, 0.f), drums(length + tail, 0.f);
    const uint32_t seed = noise::hash(static_cast<uint32_t>(recipe.name.size()), recipe.name[0]);

    for (const VoiceRecipe& v : recipe.voices) {
        const std::vector<Note> notes = collectNotes(v.name, sequence, passes, sampleAt);
        std::vector<float> voice(mix.size(), 0.f);
        renderVoice(voice, v, notes, recipe.root, seed);
        if (v.echo > 0) {
            const size_t delay = sampleAt(3);
            // Going forward reads samples that already contain earlier echoes, which makes this
            // feedback: with 0.5 the repeats come at 0.5, 0.25 and so on.
            for (size_t i = delay; i < voice.size(); ++i)
                voice[i] += static_cast<float>(voice[i - delay] * v.echo);
        }
        for (size_t i = 0; i < mix.size(); ++i) mix[i] += voice[i];
    }
    // Counts steps in the same order as collectNotes; the two must agree or the drums slip against
    // the voices.
    int step = 0;
    for (int pass = 0; pass < passes; ++pass)
        for (const auto* p : sequence)
            for (int i = 0; i < p->length; ++i, ++step)
                for (const auto& [name, steps] : p->lines)
                    if (name == "drums" && steps[i].kind == Step::DRUM)
                        renderDrum(drums, sampleAt(step), steps[i].drum, seed + step);
    for (size_t i = 0; i < mix.size(); ++i) mix[i] += static_cast<float>(drums[i] * recipe.drumGain);
    for (size_t i = 0; i < tail; ++i) mix[i] += mix[length + i];  // the ringing end sounds over the start
    mix.resize(length);
    normalise(mix, MUSIC_PEAK);
    return mix;
}

std::vector<float> Synth::ambience(const AmbienceRecipe& recipe) {
    const auto length = static_cast<size_t>(recipe.seconds * RATE);
    const auto fade = static_cast<size_t>(2 * RATE);
    std::vector<float> out(length + fade, 0.f);
    uint32_t layerSeed = recipe.seed;
    for (const LayerRecipe& layer : recipe.layers) {
        ++layerSeed;
        if (layer.kind == "noise") {
            LowPass lp(layer.lowpass), lp2(layer.lowpass), hp(layer.highpass > 0 ? layer.highpass : 1);
            // Rounded to whole cycles per loop, at least one, so the swell meets itself at the
            // seam: 0.12 Hz over 60 s is 7.2 cycles, taken as 7.
            const double wobble = std::max(1.0, std::round(layer.wobble * recipe.seconds)) / recipe.seconds;
            for (size_t i = 0; i < out.size(); ++i) {
                double x = lp2.next(lp.next(noise::unit(layerSeed, static_cast<uint32_t>(i)) * 2 - 1));
                // hp is a low-pass as well; subtracting its output leaves the highs.
                if (layer.highpass > 0) x -= hp.next(x);
                const double swell = 0.65 + 0.35 * std::sin(2 * PI * wobble * i / RATE + layerSeed);
                out[i] += static_cast<float>(x * swell * layer.gain * 4);
            }
        } else {
            double time = noise::unit(layerSeed, 0) * layer.every;
            for (uint32_t k = 1; time < recipe.seconds; ++k) {
                const double pitch = 0.8 + 0.4 * noise::unit(layerSeed, k, 1);
                ToneRecipe t;
                t.wave = layer.wave;
                t.from = layer.from * pitch;
                t.to = layer.to * pitch;
                t.at = time;
                t.length = layer.length;
                t.attack = 0.004;
                t.gain = layer.gain * (0.5 + 0.5 * noise::unit(layerSeed, k, 2));
                // Rendered apart because addTone grows its buffer to fit, whereas out must keep
                // its size for the cross-fade.
                std::vector<float> blip;
                addTone(blip, t, noise::hash(layerSeed, k));
                for (size_t i = 0; i < blip.size() && i < out.size(); ++i) out[i] += blip[i];
                // The gap runs from 0.3 to 1.7 times every for draws between 0 and 1, so it
                // averages every when they are even.
                time += layer.every * (0.3 + 1.4 * noise::unit(layerSeed, k, 3));
            }
        }
    }
    for (size_t i = 0; i < fade; ++i) {
        const double w = static_cast<double>(i) / fade;
        // At i = 0 the result is entirely out[length], the sample that follows the loop's last
        // one, so playback continues there unbroken.
        out[i] = static_cast<float>(out[i] * w + out[length + i] * (1 - w));
    }
    out.resize(length);
    normalise(out, AMBIENCE_PEAK);
    return out;
}

}  // namespace assettool
