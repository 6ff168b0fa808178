/*
 * Turns sound recipe text into effect, track and ambience records collected in one SoundBook.
 * parseFile() reads the opening line of each block and hands the reader to the matching method,
 * which consumes statements up to its own "end". Tracks nest one level deeper, as each pattern
 * inside them is a block with its own "end". A record is built in a local variable and joins the
 * book only when its block closes, so an unfinished block is never stored. The code counts on
 * reader.fail() not returning.
 */
#include "SoundParser.h"

#include <algorithm>
#include <map>

namespace assettool {

namespace {

// Semitone offsets of the seven scale degrees above the root. Each entry must have exactly seven
// values, because track() copies it into an int[7].
const std::map<std::string, std::vector<int>>& modes() {
    static const std::map<std::string, std::vector<int>> table{
        {"major", {0, 2, 4, 5, 7, 9, 11}},      {"minor", {0, 2, 3, 5, 7, 8, 10}},
        {"dorian", {0, 2, 3, 5, 7, 9, 10}},     {"phrygian", {0, 1, 3, 5, 7, 8, 10}},
        {"harmonic", {0, 2, 3, 5, 7, 8, 11}},   {"lydian", {0, 2, 4, 6, 7, 9, 11}},
        {"mixolydian", {0, 2, 4, 5, 7, 9, 10}},
    };
    return table;
}

// Semitones above C, from 0 to 11. Sharps and flats of the same pitch share a number, such as "c#"
// and "db"; keys are matched in lower case only.
int keyRoot(const SourceReader& reader, const std::string& key) {
    static const std::map<std::string, int> roots{
        {"c", 0},  {"c#", 1}, {"db", 1}, {"d", 2},  {"d#", 3}, {"eb", 3},  {"e", 4},   {"f", 5}, {"f#", 6},
        {"gb", 6}, {"g", 7},  {"g#", 8}, {"ab", 8}, {"a", 9},  {"a#", 10}, {"bb", 10}, {"b", 11}};
    const auto it = roots.find(key);
    // fail() must not return here, since the next line dereferences the iterator.
    if (it == roots.end()) reader.fail("unknown key '" + key + "'");
    return it->second;
}

// Only a lone "end" closes a block, so a pattern line for a voice named "end" is still read as
// notes.
bool endLine(const std::vector<std::string>& words) {
    return words.size() == 1 && words[0] == "end";
}

}  // namespace

// Merges the three kinds into one sorted list. Names parsed by SoundParser don't repeat in it,
// because claim() covers all kinds together.
std::vector<std::string> SoundBook::names() const {
    std::vector<std::string> out;
    for (const auto& e : effects) out.push_back(e.name);
    for (const auto& t : tracks) out.push_back(t.name);
    for (const auto& a : ambiences) out.push_back(a.name);
    std::sort(out.begin(), out.end());
    return out;
}

void SoundParser::parseFile(const std::string& path) {
    SourceReader reader(path);
    std::string line;
    while (reader.nextStatement(line)) {
        const auto words = SourceReader::split(line);
        if (words[0] == "effect")
            effect(reader, words);
        else if (words[0] == "track")
            track(reader, words);
        else if (words[0] == "ambience")
            ambience(reader, words);
        else
            reader.fail("expected 'effect', 'track' or 'ambience', got '" + words[0] + "'");
    }
}

// The set lives as long as the parser, so an effect in one file and a track in another can't share
// a name either.
void SoundParser::claim(SourceReader& reader, const std::string& name) {
    if (!used.insert(name).second) reader.fail("duplicate sound name '" + name + "'");
}

// effect NAME, then "tone wave=W from=F to=F at=S len=S attack=S gain=G duty=D vibrato=HZ depth=ST
// lowpass=HZ", then "end".
void SoundParser::effect(SourceReader& reader, const std::vector<std::string>& words) {
    if (words.size() != 2) reader.fail("expected: effect NAME");
    claim(reader, words[1]);
    EffectRecipe recipe{words[1], {}};
    std::string line;
    while (reader.nextStatement(line)) {
        const auto w = SourceReader::split(line);
        if (endLine(w)) {
            if (recipe.tones.empty()) reader.fail("effect '" + recipe.name + "' has no tone");
            sounds.effects.push_back(recipe);
            return;
        }
        if (w[0] != "tone") reader.fail("expected 'tone' or 'end'");
        const Options o(reader, w, 1);
        // A misspelt option should be reported and not silently replaced by its default, so a new
        // option must be added to this list as well as read below.
        o.allow({"wave", "from", "to", "at", "len", "attack", "gain", "duty", "vibrato", "depth", "lowpass"});
        ToneRecipe t;
        t.wave = o.text("wave", "square");
        if (t.wave != "square" && t.wave != "triangle" && t.wave != "saw" && t.wave != "sine" &&
            t.wave != "noise")
            reader.fail("unknown wave '" + t.wave + "'");
        t.from = o.number("from");
        // Without "to" the pitch stays level, as the end equals the start.
        t.to = o.number("to", t.from);
        t.at = o.number("at", 0);
        t.length = o.number("len");
        t.attack = o.number("attack", 0.002);
        t.gain = o.number("gain", 1);
        t.duty = o.number("duty", 0.5);
        t.vibratoRate = o.number("vibrato", 0);
        t.vibratoDepth = o.number("depth", 0);
        t.lowpass = o.number("lowpass", 0);
        // The pitch check applies to every wave, so a "noise" tone needs a positive "from" too.
        if (t.length <= 0 || t.length > 5 || t.from <= 0 || t.to <= 0)
            reader.fail("tone needs len in (0, 5] and positive pitches");
        recipe.tones.push_back(t);
    }
    reader.fail("effect '" + recipe.name + "' has no 'end'");
}

// track NAME tempo=BPM key=K mode=M [steps=N] [min=SECONDS] [drums=GAIN]; voices, patterns, order, end.
void SoundParser::track(SourceReader& reader, const std::vector<std::string>& words) {
    if (words.size() < 2) reader.fail("expected: track NAME tempo=BPM key=K mode=M");
    claim(reader, words[1]);
    const Options o(reader, words, 2);
    o.allow({"tempo", "key", "mode", "steps", "min", "drums"});
    TrackRecipe t;
    t.name = words[1];
    t.tempo = o.number("tempo");
    t.stepsPerBeat = o.integer("steps", 4);
    t.root = keyRoot(reader, o.text("key"));
    t.minSeconds = o.number("min", 60);
    t.drumGain = o.number("drums", 0.4);
    const auto mode = modes().find(o.text("mode"));
    if (mode == modes().end()) reader.fail("unknown mode '" + o.text("mode") + "'");
    // A plain array copy of the scale, which pattern() and parseStep() index by degree.
    int steps[7];
    std::copy(mode->second.begin(), mode->second.end(), steps);
    if (t.tempo < 30 || t.tempo > 300 || t.stepsPerBeat < 1)
        reader.fail("tempo must be 30 to 300, steps at least 1");
    std::string line;
    while (reader.nextStatement(line)) {
        const auto w = SourceReader::split(line);
        if (endLine(w)) {
            // An "order" line with no names adds nothing, so it fails here just like a missing
            // one.
            if (t.order.empty()) reader.fail("track '" + t.name + "' has no order");
            sounds.tracks.push_back(t);
            return;
        }
        if (w[0] == "voice") {
            // Voices must come before the patterns that use them, because pattern() checks names
            // against those read so far.
            t.voices.push_back(voice(reader, w));
        } else if (w[0] == "pattern") {
            if (w.size() != 2) reader.fail("expected: pattern NAME");
            // Reads on from the same reader up to the pattern's own "end", so the loop here
            // continues with the statement after it.
            pattern(reader, t, w[1], steps);
        } else if (w[0] == "order") {
            // Patterns must be defined above the order line. A name may appear several times, and
            // further order lines append to the list.
            for (size_t i = 1; i < w.size(); ++i) {
                const bool known = std::any_of(t.patterns.begin(), t.patterns.end(),
                                               [&](const PatternRecipe& p) { return p.name == w[i]; });
                if (!known) reader.fail("order names the unknown pattern '" + w[i] + "'");
                t.order.push_back(w[i]);
            }
        } else {
            reader.fail("expected 'voice', 'pattern', 'order' or 'end'");
        }
    }
    reader.fail("track '" + t.name + "' has no 'end'");
}

// voice NAME wave=W gain=G duty=D octave=N attack=S decay=S sustain=L release=S vibrato=HZ depth=ST
//       lowpass=HZ echo=F detune=CENTS
VoiceRecipe SoundParser::voice(SourceReader& reader, const std::vector<std::string>& w) {
    if (w.size() < 2) reader.fail("expected: voice NAME wave=W ...");
    // Options start at the third word, after "voice" and the name; a tone has no name, so its
    // options start at the second.
    const Options v(reader, w, 2);
    v.allow({"wave", "gain", "duty", "octave", "attack", "decay", "sustain", "release", "vibrato", "depth",
             "lowpass", "echo", "detune"});
    VoiceRecipe r;
    r.name = w[1];
    r.wave = v.text("wave", "square");
    if (r.wave != "square" && r.wave != "triangle" && r.wave != "saw" && r.wave != "sine" &&
        r.wave != "noise")
        reader.fail("unknown wave '" + r.wave + "'");
    r.gain = v.number("gain", 0.3);
    r.duty = v.number("duty", 0.5);
    r.octave = v.integer("octave", 4);
    r.attack = v.number("attack", 0.005);
    r.decay = v.number("decay", 0.1);
    r.sustain = v.number("sustain", 0.6);
    r.release = v.number("release", 0.08);
    r.vibratoRate = v.number("vibrato", 0);
    r.vibratoDepth = v.number("depth", 0);
    r.lowpass = v.number("lowpass", 0);
    r.echo = v.number("echo", 0);
    r.detune = v.number("detune", 0);
    return r;
}

// Reads one line of steps per voice or for the drums, and adds the finished pattern to the track.
// The lines are meant to sound together, which is why their step counts are compared.
void SoundParser::pattern(SourceReader& reader, TrackRecipe& t, const std::string& name, int mode[7]) {
    PatternRecipe p;
    p.name = name;
    std::string line;
    while (reader.nextStatement(line)) {
        const auto w = SourceReader::split(line);
        if (endLine(w)) {
            if (p.lines.empty()) reader.fail("pattern '" + name + "' is empty");
            t.patterns.push_back(p);
            return;
        }
        // "drums" is a reserved word here: it needs no voice declaration, and a voice of that name
        // would have its line read as drum letters.
        const bool drums = w[0] == "drums";
        const bool known = drums || std::any_of(t.voices.begin(), t.voices.end(),
                                                [&](const VoiceRecipe& v) { return v.name == w[0]; });
        if (!known) reader.fail("pattern line names the unknown voice '" + w[0] + "'");
        std::vector<Step> steps;
        for (size_t i = 1; i < w.size(); ++i)
            if (w[i] != "|") steps.push_back(parseStep(reader, w[i], drums, mode));
        // Zero means the length is not set yet. The first line with steps fixes it, so after a
        // line of 16 a line of 15 fails.
        if (p.length == 0) p.length = static_cast<int>(steps.size());
        if (static_cast<int>(steps.size()) != p.length)
            reader.fail("line has " + std::to_string(steps.size()) + " steps, the pattern " +
                        std::to_string(p.length));
        p.lines.push_back({w[0], steps});
    }
    reader.fail("pattern '" + name + "' has no 'end'");
}

// "." rest, "_" hold; drums: k s h o t c; notes: [b|#]DEGREE(1-9)[' or , per octave].
Step SoundParser::parseStep(SourceReader& reader, const std::string& token, bool drums, const int mode[7]) {
    Step step;
    // Relies on a default Step being a rest.
    if (token == ".") return step;
    if (token == "_") {
        // A drum hit has nothing to hold, so the sign counts as a rest there.
        step.kind = drums ? Step::REST : Step::HOLD;
        return step;
    }
    if (drums) {
        // The size check comes first, so "ks" is refused and not read as "k".
        if (token.size() != 1 || std::string("kshotc").find(token[0]) == std::string::npos)
            reader.fail("unknown drum '" + token + "' (k s h o t c)");
        step.kind = Step::DRUM;
        step.drum = token[0];
        return step;
    }
    size_t i = 0;
    int shift = 0;
    // The accidental moves the note by one semitone and advances i to the degree digit. A lone "b"
    // or "#" then runs out of characters and fails on the next line.
    if (token[i] == 'b' || token[i] == '#') shift = token[i++] == 'b' ? -1 : 1;
    if (i >= token.size() || token[i] < '1' || token[i] > '9') reader.fail("bad note '" + token + "'");
    // Zero-based, so "1" to "9" become 0 to 8.
    const int degree = token[i++] - '1';
    // Degrees 8 and 9 wrap into the next octave: in major, "9" is degree 8, giving mode[1] + 12 =
    // 14. A flat third, "b3", gives 4 - 1 = 3.
    int semitone = mode[degree % 7] + 12 * (degree / 7) + shift;
    // Octave marks add up, so "5''" in major is 7 + 24 = 31. The result counts from the track's
    // root; neither the root nor the voice's octave is added here.
    for (; i < token.size(); ++i) {
        if (token[i] == '\'')
            semitone += 12;
        else if (token[i] == ',')
            semitone -= 12;
        else
            reader.fail("bad note '" + token + "'");
    }
    step.kind = Step::NOTE;
    step.semitone = semitone;
    return step;
}

// ambience NAME seconds=S seed=N; layers "noise gain= lowpass= highpass= wobble=" or
// "blips gain= every= from= to= len= wave="; end.
void SoundParser::ambience(SourceReader& reader, const std::vector<std::string>& words) {
    if (words.size() < 2) reader.fail("expected: ambience NAME seconds=S");
    claim(reader, words[1]);
    const Options o(reader, words, 2);
    o.allow({"seconds", "seed"});
    AmbienceRecipe a;
    a.name = words[1];
    a.seconds = o.number("seconds", 60);
    // A negative seed wraps round to a large unsigned value and is not refused.
    a.seed = static_cast<unsigned>(o.integer("seed", 1));
    if (a.seconds < 5 || a.seconds > 300) reader.fail("seconds must be 5 to 300");
    std::string line;
    while (reader.nextStatement(line)) {
        const auto w = SourceReader::split(line);
        if (endLine(w)) {
            sounds.ambiences.push_back(a);
            return;
        }
        if (w[0] != "noise" && w[0] != "blips") reader.fail("expected 'noise', 'blips' or 'end'");
        const Options l(reader, w, 1);
        // Both layer kinds share one option list, so "every" is accepted on a "noise" line as
        // well, and the defaults below are filled in for both.
        l.allow({"gain", "lowpass", "highpass", "wobble", "every", "from", "to", "len", "wave"});
        LayerRecipe layer;
        layer.kind = w[0];
        layer.gain = l.number("gain", 0.3);
        layer.lowpass = l.number("lowpass", 400);
        layer.highpass = l.number("highpass", 0);
        layer.wobble = l.number("wobble", 0.1);
        layer.every = l.number("every", 3);
        layer.from = l.number("from", 1500);
        // As with tones, leaving out "to" keeps the pitch at "from", which is read first for that
        // reason.
        layer.to = l.number("to", layer.from);
        layer.length = l.number("len", 0.08);
        layer.wave = l.text("wave", "sine");
        a.layers.push_back(layer);
    }
    // Reached when the file ends inside the block, as the loop is otherwise left only through
    // "end" or a failure.
    reader.fail("ambience '" + a.name + "' has no 'end'");
}

}  // namespace assettool
