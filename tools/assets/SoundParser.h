#pragma once

#include <set>
#include <string>

#include "SoundRecipe.h"
#include "SourceReader.h"

namespace assettool {

// Reads the sound recipes of data/sound into a SoundBook; fails with file and line on a fault
// or on a sound name used twice. Owned by the sound build for one run.
class SoundParser {
public:
    void parseFile(const std::string& path);
    const SoundBook& book() const { return sounds; }

private:
    SoundBook sounds;
    std::set<std::string> used;

    void claim(SourceReader& reader, const std::string& name);
    void effect(SourceReader& reader, const std::vector<std::string>& words);
    void track(SourceReader& reader, const std::vector<std::string>& words);
    void ambience(SourceReader& reader, const std::vector<std::string>& words);
    static VoiceRecipe voice(SourceReader& reader, const std::vector<std::string>& words);
    void pattern(SourceReader& reader, TrackRecipe& track, const std::string& name, int mode[7]);
    static Step parseStep(SourceReader& reader, const std::string& token, bool drums, const int mode[7]);
};

}  // namespace assettool
