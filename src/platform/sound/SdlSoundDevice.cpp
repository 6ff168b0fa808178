/*
 * Plays sounds through SDL_mixer and hands out its own handles instead of mixer channel numbers.
 * chunk() loads and caches each sound, play() starts it on a free mixer channel and records the
 * new handle there, and the other channel calls go through mixerChannel() to find it again.
 * Because handles keep counting up while mixer channels are reused, an old handle doesn't reach
 * the sound that took over its channel.
 */
#include "platform/sound/SdlSoundDevice.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <climits>
#include <cmath>

#include "platform/SafeName.h"
#include "platform/runtime/Log.h"

std::unique_ptr<SdlSoundDevice> SdlSoundDevice::open(const Clock& clock, std::string assetDir, Log& log,
                                                     std::string& error) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = SDL_GetError();
        return nullptr;
    }
    if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
        error = Mix_GetError();
        // Undoes the successful init above, since no object exists whose destructor would do it.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    int frequency = 0, channels = 0;
    Uint16 format = 0;
    // The device may have opened with another rate or channel count than requested, so lengths and
    // offsets use the actual values. Stereo at 16 bits gives 2 * 2 = 4 bytes per frame.
    Mix_QuerySpec(&frequency, &format, &channels);
    int frameBytes = channels * (SDL_AUDIO_BITSIZE(format) / 8);
    Mix_AllocateChannels(MIX_CHANNELS);
    return std::unique_ptr<SdlSoundDevice>(
        new SdlSoundDevice(clock, std::move(assetDir), log, frequency, frameBytes));
}

SdlSoundDevice::SdlSoundDevice(const Clock& clock, std::string assetDir, Log& log, int frequency,
                               int frameBytes)
    : SoundDevice(clock),
      assetDir(std::move(assetDir)),
      log(log),
      frequency(frequency),
      frameBytes(frameBytes),
      owners(MIX_CHANNELS, 0),
      volumes(MIX_CHANNELS, 0),
      views(MIX_CHANNELS, nullptr) {}

SdlSoundDevice::~SdlSoundDevice() {
    // Playback stops before the chunks are freed, and the chunks are freed before the mixer
    // closes.
    Mix_HaltChannel(-1);
    for (Mix_Chunk* view : views)
        if (view) Mix_FreeChunk(view);
    for (auto& [name, loaded] : chunks)
        if (loaded) Mix_FreeChunk(loaded);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Mix_Chunk* SdlSoundDevice::chunk(const std::string& name) {
    auto it = chunks.find(name);
    if (it != chunks.end()) return it->second;
    Mix_Chunk* loaded = nullptr;
    if (SafeName::isPlain(name)) loaded = Mix_LoadWAV((assetDir + "/sound/" + name + ".wav").c_str());
    if (!loaded) log.line("SOUND: no sound named \"" + SafeName::printable(name) + "\"");
    // A failed load is cached as null, so a missing sound is logged once and not on each call.
    chunks[name] = loaded;
    return loaded;
}

bool SdlSoundDevice::has(const std::string& name) {
    return chunk(name) != nullptr;
}

double SdlSoundDevice::lengthMs(const std::string& name) {
    Mix_Chunk* loaded = chunk(name);
    if (!loaded || frameBytes <= 0 || frequency <= 0) return 0;
    // Loaded data is already in the device's format: 176400 bytes at 4 per frame and 44100 Hz are
    // 44100 frames, or 1000 ms.
    return 1000.0 * (loaded->alen / frameBytes) / frequency;
}

int SdlSoundDevice::play(const std::string& name, double startMs, int loops, double volume) {
    Mix_Chunk* loaded = chunk(name);
    if (!loaded) return NO_CHANNEL;
    // Truncated to whole frames before the multiplication, so playback starts on a frame boundary:
    // 500 ms at 44100 Hz is 22050 frames, or 88200 bytes at 4 each.
    Uint32 offset = static_cast<Uint32>(std::max(0.0, startMs) * frequency / 1000.0) * frameBytes;
    if (offset >= loaded->alen) return NO_CHANNEL;
    Mix_Chunk* view = nullptr;
    // The view shares the loaded sound's samples, so freeing it releases only the small chunk
    // struct. Repeats restart at the offset because the view begins there.
    if (offset > 0) view = Mix_QuickLoad_RAW(loaded->abuf + offset, loaded->alen - offset);
    // SDL_mixer counts repeats after the first play, with -1 for endless: 3 loops become 2, while
    // 0 and 1 both become 0.
    int repeats = loops >= INT_MAX ? -1 : std::max(1, loops) - 1;
    int mixer = Mix_PlayChannel(-1, view ? view : loaded, repeats);
    if (mixer < 0 || mixer >= MIX_CHANNELS) {
        if (view) Mix_FreeChunk(view);
        return NO_CHANNEL;
    }
    // The view of the sound that last used this channel is kept until now, when the channel has
    // moved on to another chunk.
    if (views[mixer]) Mix_FreeChunk(views[mixer]);
    views[mixer] = view;
    owners[mixer] = nextHandle++;
    volumes[mixer] = std::clamp(volume, 0.0, 1.0);
    // Set on each play, since the mixer channel keeps the volume of its previous sound.
    Mix_Volume(mixer, static_cast<int>(std::lround(volumes[mixer] * MIX_MAX_VOLUME)));
    return owners[mixer];
}

int SdlSoundDevice::mixerChannel(int handle) const {
    // Unused entries in `owners` hold 0, the same value as NO_CHANNEL, so the search would match
    // one of them.
    if (handle == NO_CHANNEL) return -1;
    auto it = std::find(owners.begin(), owners.end(), handle);
    if (it == owners.end()) return -1;
    int mixer = static_cast<int>(it - owners.begin());
    // The owner stays recorded after its sound ends, so the mixer is asked as well.
    return Mix_Playing(mixer) ? mixer : -1;
}

bool SdlSoundDevice::isPlaying(int channel) const {
    return mixerChannel(channel) >= 0;
}

double SdlSoundDevice::volume(int channel) const {
    int mixer = mixerChannel(channel);
    return mixer < 0 ? 0 : volumes[mixer];
}

void SdlSoundDevice::setVolume(int channel, double volume) {
    int mixer = mixerChannel(channel);
    if (mixer < 0) return;
    volumes[mixer] = std::clamp(volume, 0.0, 1.0);
    Mix_Volume(mixer, static_cast<int>(std::lround(volumes[mixer] * MIX_MAX_VOLUME)));
}

void SdlSoundDevice::stop(int channel) {
    int mixer = mixerChannel(channel);
    if (mixer >= 0) Mix_HaltChannel(mixer);
}
