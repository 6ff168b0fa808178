#pragma once

#include <functional>
#include <string>

#include "platform/sound/TimerQueue.h"

class Clock;

// Sound playback for the sound manager: sounds addressed by name (sound/<name>.wav in the
// asset folder, loaded on first use), channels with volume, start offset and loop count,
// and one-shot wall-clock timers that fire between frames from poll(). Owned by Platform.
class SoundDevice {
public:
    static constexpr int NO_CHANNEL = 0;

    explicit SoundDevice(const Clock& clock) : timerQueue(clock) {}
    virtual ~SoundDevice() = default;

    // Whether a sound of that name exists (and loads it).
    virtual bool has(const std::string& name) = 0;
    // Length of the sound in milliseconds; 0 when there is no such sound.
    virtual double lengthMs(const std::string& name) = 0;
    // Plays the sound from startMs, `loops` times in all (0 and 1 both play it once; each
    // repeat starts again at startMs), at volume 0..1. Returns a channel handle, or
    // NO_CHANNEL when there is no such sound, no free channel, or startMs is past its end.
    virtual int play(const std::string& name, double startMs, int loops, double volume) = 0;
    // A handle whose sound has ended (or was stopped) is no longer playing; the calls below
    // ignore it, and volume() gives 0 for it.
    virtual double volume(int channel) const = 0;
    virtual void setVolume(int channel, double volume) = 0;
    virtual void stop(int channel) = 0;
    virtual bool isPlaying(int channel) const = 0;

    int startTimer(double delayMs, std::function<void()> callback) {
        return timerQueue.start(delayMs, std::move(callback));
    }
    void cancelTimer(int id) { timerQueue.cancel(id); }
    // Runs the timers that are due; called by the frame loop between frames.
    void poll() { timerQueue.poll(); }

private:
    TimerQueue timerQueue;
};
