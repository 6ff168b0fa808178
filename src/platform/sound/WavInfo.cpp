/*
 * Works out a WAV file's format and length from its chunk headers without reading the samples. It
 * walks the chunks in file order, takes the format from "fmt " and returns at "data"; a file that
 * ends before that gives nothing.
 */
#include "platform/sound/WavInfo.h"

#include <cstdint>
#include <fstream>

namespace {

uint32_t le32(const unsigned char* p) {
    // The top byte is widened to unsigned first, because shifting it as an int could overflow.
    return p[0] | (p[1] << 8) | (p[2] << 16) | (uint32_t(p[3]) << 24);
}
uint16_t le16(const unsigned char* p) {
    return static_cast<uint16_t>(p[0] | (p[1] << 8));
}

}  // namespace

std::optional<WavInfo> WavInfo::read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    unsigned char head[12];
    if (!in.read(reinterpret_cast<char*>(head), 12)) return std::nullopt;
    if (std::string(reinterpret_cast<char*>(head), 4) != "RIFF" ||
        std::string(reinterpret_cast<char*>(head) + 8, 4) != "WAVE")
        return std::nullopt;
    WavInfo info;
    int blockAlign = 0;
    unsigned char chunk[8];
    while (in.read(reinterpret_cast<char*>(chunk), 8)) {
        std::string id(reinterpret_cast<char*>(chunk), 4);
        uint32_t size = le32(chunk + 4);
        if (id == "fmt " && size >= 16) {
            unsigned char fmt[16];
            if (!in.read(reinterpret_cast<char*>(fmt), 16)) return std::nullopt;
            info.channels = le16(fmt + 2);
            info.sampleRate = static_cast<int>(le32(fmt + 4));
            blockAlign = le16(fmt + 12);
            info.bitsPerSample = le16(fmt + 14);
            // Skips any format extension plus the pad byte that follows chunks of odd size.
            in.seekg(size - 16 + (size & 1), std::ios::cur);
        } else if (id == "data") {
            // Also rejects files whose "data" chunk comes before a usable "fmt ".
            if (blockAlign <= 0 || info.sampleRate <= 0) return std::nullopt;
            // For example, 88200 bytes at 2 per block and 44100 Hz give 1000 ms.
            info.lengthMs = 1000.0 * (size / blockAlign) / info.sampleRate;
            return info;
        } else {
            in.seekg(size + (size & 1), std::ios::cur);
        }
    }
    return std::nullopt;
}
