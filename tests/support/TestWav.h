/*
 * Assembles the header and zeroed samples in memory, using small lambdas that append little-endian
 * numbers and four-letter tags, and writes them out in one call.
 */
#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

// Writes a silent 16-bit PCM WAV of the given length into <assetDir>/sound/<name>.wav.
inline void writeTestWav(const std::string& assetDir, const std::string& name, int lengthMs, int channels = 1,
                         int sampleRate = 44100) {
    std::filesystem::create_directories(assetDir + "/sound");
    // The product is taken in 64 bits, as 44100 Hz times 60000 ms exceeds 32 bits. 500 ms gives
    // 22050 frames, or 44100 bytes in mono.
    uint32_t frames = static_cast<uint32_t>(int64_t(sampleRate) * lengthMs / 1000);
    uint32_t dataBytes = frames * channels * 2;
    std::vector<unsigned char> bytes;
    auto u32 = [&](uint32_t v) {
        for (int i = 0; i < 4; ++i) bytes.push_back((v >> (8 * i)) & 0xff);
    };
    auto u16 = [&](uint16_t v) {
        bytes.push_back(v & 0xff);
        bytes.push_back(v >> 8);
    };
    auto tag = [&](const char* t) { bytes.insert(bytes.end(), t, t + 4); };
    tag("RIFF");
    // Counts every byte after this field: 4 for WAVE, 12 for LIST, 24 for fmt, 8 for the data
    // header, then the samples.
    u32(36 + 12 + dataBytes);
    tag("WAVE");
    // This LIST chunk moves fmt from byte 12 to byte 24, so a reader has to walk the chunks to
    // find it.
    tag("LIST");
    u32(4);
    tag("INFO");
    tag("fmt ");
    u32(16);
    u16(1);
    u16(channels);
    u32(sampleRate);
    u32(sampleRate * channels * 2);
    u16(channels * 2);
    u16(16);
    tag("data");
    u32(dataBytes);
    bytes.resize(bytes.size() + dataBytes, 0);
    std::ofstream(assetDir + "/sound/" + name + ".wav", std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
}
