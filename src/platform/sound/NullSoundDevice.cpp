/*
 * Imitates playback with the clock alone: play() works out when a sound would end, and isPlaying()
 * compares that time with now. Sound lengths come from WAV headers, read once per name and cached.
 * Ended channels are removed lazily, on a later play(), so the queries check the end time
 * themselves.
 */
#include "platform/sound/NullSoundDevice.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "platform/SafeName.h"
#include "platform/clock/Clock.h"

NullSoundDevice::NullSoundDevice(const Clock& clock, std::string assetDir)
    : SoundDevice(clock), clock(clock), assetDir(std::move(assetDir)) {}

const std::optional<WavInfo>& NullSoundDevice::info(const std::string& name) {
    auto it = sounds.find(name);
    if (it != sounds.end()) return it->second;
    std::optional<WavInfo> found;
    if (!assetDir.empty() && SafeName::isPlain(name))
        found = WavInfo::read(assetDir + "/sound/" + name + ".wav");
    // Misses are stored as well, so a missing file is looked for only once.
    return sounds.emplace(name, found).first->second;
}

bool NullSoundDevice::has(const std::string& name) {
    return info(name).has_value();
}

double NullSoundDevice::lengthMs(const std::string& name) {
    const auto& found = info(name);
    return found ? found->lengthMs : 0;
}

int NullSoundDevice::play(const std::string& name, double startMs, int loops, double volume) {
    const auto& found = info(name);
    if (!found || startMs >= found->lengthMs) return NO_CHANNEL;
    // Drops the oldest half at once: with 1024 plays kept, the next one removes 512 and leaves
    // 513.
    if (plays.size() >= KEPT_PLAYS) plays.erase(plays.begin(), plays.begin() + KEPT_PLAYS / 2);
    plays.push_back({name, startMs, loops, volume});
    dropEndedChannels();
    int64_t endMs = -1;
    // INT_MAX loops means endless and keeps endMs at -1. Otherwise a 1000 ms sound started at 250
    // with 2 loops ends ceil(750 * 2) = 1500 ms from now.
    if (loops < INT_MAX) {
        double once = found->lengthMs - std::max(0.0, startMs);
        endMs = clock.nowMs() + static_cast<int64_t>(std::ceil(once * std::max(1, loops)));
    }
    int channel = nextChannel++;
    channels[channel] = {std::clamp(volume, 0.0, 1.0), endMs};
    if (endMs >= 0) firstEndMs = std::min(firstEndMs, endMs);
    return channel;
}

// Nothing has ended before the earliest end of a timed channel: the walk is skipped until
// the clock reaches it, and it notes the next earliest end.
void NullSoundDevice::dropEndedChannels() {
    const int64_t now = clock.nowMs();
    if (now < firstEndMs) return;
    // Rebuilt from the surviving timed channels below; endless ones don't count, so it stays at
    // INT64_MAX if only they remain.
    firstEndMs = INT64_MAX;
    for (auto it = channels.begin(); it != channels.end();) {
        const int64_t endMs = it->second.endMs;
        if (endMs >= 0 && now >= endMs) {
            it = channels.erase(it);
            continue;
        }
        if (endMs >= 0) firstEndMs = std::min(firstEndMs, endMs);
        ++it;
    }
}

bool NullSoundDevice::isPlaying(int channel) const {
    auto it = channels.find(channel);
    return it != channels.end() && (it->second.endMs < 0 || clock.nowMs() < it->second.endMs);
}

double NullSoundDevice::volume(int channel) const {
    // The isPlaying() test also guarantees that the entry exists, which at() needs.
    return isPlaying(channel) ? channels.at(channel).volume : 0;
}

void NullSoundDevice::setVolume(int channel, double volume) {
    if (isPlaying(channel)) channels[channel].volume = std::clamp(volume, 0.0, 1.0);
}

void NullSoundDevice::stop(int channel) {
    // firstEndMs may now be earlier than any remaining end; that costs one extra walk, which
    // corrects it.
    channels.erase(channel);
}
