#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/sound/SoundDevice.h"

struct Mix_Chunk;
class Log;

// Sound through SDL2_mixer on the machine's audio device. Built by open(), which gives
// nothing when no audio device opens, so that Platform can fall back to the null device.
class SdlSoundDevice : public SoundDevice {
public:
    static std::unique_ptr<SdlSoundDevice> open(const Clock& clock, std::string assetDir, Log& log,
                                                std::string& error);
    ~SdlSoundDevice() override;

    bool has(const std::string& name) override;
    double lengthMs(const std::string& name) override;
    int play(const std::string& name, double startMs, int loops, double volume) override;
    double volume(int channel) const override;
    void setVolume(int channel, double volume) override;
    void stop(int channel) override;
    bool isPlaying(int channel) const override;

    static constexpr int MIX_CHANNELS = 32;

private:
    SdlSoundDevice(const Clock& clock, std::string assetDir, Log& log, int frequency, int frameBytes);
    Mix_Chunk* chunk(const std::string& name);
    // The mixer channel that a handle plays on, or -1 when the handle is no longer current.
    int mixerChannel(int handle) const;

    std::string assetDir;
    Log& log;
    int frequency;
    int frameBytes;
    std::map<std::string, Mix_Chunk*> chunks;
    // Per mixer channel: the handle playing there, its volume and its partial chunk (a view
    // into a loaded sound that starts at the offset, or null when played from the start).
    std::vector<int> owners;
    std::vector<double> volumes;
    std::vector<Mix_Chunk*> views;
    int nextHandle = 1;
};
