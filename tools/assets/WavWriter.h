#pragma once

#include <string>
#include <vector>

#include "Synth.h"

namespace assettool {

// Writes 16-bit PCM mono WAV files.
class WavWriter {
public:
    static bool write(const std::string& path, const std::vector<float>& samples, int rate = Synth::RATE);
};

}  // namespace assettool
