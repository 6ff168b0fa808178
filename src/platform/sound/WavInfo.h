#pragma once

#include <optional>
#include <string>

// The format and length of a PCM WAV file, read from its header alone.
struct WavInfo {
    int sampleRate = 0;
    int channels = 0;
    int bitsPerSample = 0;
    double lengthMs = 0;

    static std::optional<WavInfo> read(const std::string& path);
};
