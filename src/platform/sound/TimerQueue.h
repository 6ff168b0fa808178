#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <utility>

class Clock;

// One-shot wall-clock timers. A timer never fires on its own: poll(), called by the frame
// loop between frames, runs every timer that is due, earliest first.
class TimerQueue {
public:
    explicit TimerQueue(const Clock& clock) : clock(clock) {}

    // Starts a timer that fires once after delayMs; returns its id (never 0).
    int start(double delayMs, std::function<void()> callback);
    // Cancels a pending timer; unknown or fired ids are ignored.
    void cancel(int id);
    void poll();
    size_t pending() const { return timers.size(); }

private:
    const Clock& clock;
    // Keyed by (due time, id), so equal due times fire in the order they were started.
    std::map<std::pair<int64_t, int>, std::function<void()>> timers;
    std::map<int, int64_t> dueById;
    int nextId = 1;
};
