#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/sound/SoundDevice.h"
#include "platform/sound/WavInfo.h"

// The silent device of headless runs, tests and machines without audio. It knows the
// sounds (and their lengths) from the WAV headers in the asset folder, and its channels
// "play" for as long as the sound would on the wall clock, so everything timed on sounds
// behaves as with real audio. The latest plays (at least KEPT_PLAYS / 2, at most KEPT_PLAYS)
// are kept in `plays` for tests, so a run of days keeps no more than a game minute does.
class NullSoundDevice : public SoundDevice {
public:
    struct Play {
        std::string name;
        double startMs;
        int loops;
        double volume;
    };

    static constexpr std::size_t KEPT_PLAYS = 1024;

    // An empty asset folder means no sound exists.
    NullSoundDevice(const Clock& clock, std::string assetDir);

    bool has(const std::string& name) override;
    double lengthMs(const std::string& name) override;
    int play(const std::string& name, double startMs, int loops, double volume) override;
    double volume(int channel) const override;
    void setVolume(int channel, double volume) override;
    void stop(int channel) override;
    bool isPlaying(int channel) const override;

    std::vector<Play> plays;

private:
    struct Channel {
        double volume;
        int64_t endMs;  // -1 for endless
    };
    const std::optional<WavInfo>& info(const std::string& name);
    // Forgets the channels whose sound has ended.
    void dropEndedChannels();

    const Clock& clock;
    std::string assetDir;
    std::map<std::string, std::optional<WavInfo>> sounds;
    std::map<int, Channel> channels;
    int nextChannel = 1;
    // The earliest end among the timed channels kept (INT64_MAX when none is timed).
    int64_t firstEndMs = INT64_MAX;
};
