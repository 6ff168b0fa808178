/*
 * Holds timers in a map sorted by due time, with a second map from id to due time so that cancel()
 * can rebuild the key. Both maps must change together.
 */
#include "platform/sound/TimerQueue.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/clock/Clock.h"

int TimerQueue::start(double delayMs, std::function<void()> callback) {
    int id = nextId++;
    // Rounded up so a timer isn't early: 0.5 ms waits 1, and negative delays count as 0.
    int64_t due = clock.nowMs() + static_cast<int64_t>(std::ceil(std::max(0.0, delayMs)));
    timers.emplace(std::make_pair(due, id), std::move(callback));
    dueById[id] = due;
    return id;
}

void TimerQueue::cancel(int id) {
    auto it = dueById.find(id);
    if (it == dueById.end()) return;
    timers.erase({it->second, id});
    dueById.erase(it);
}

void TimerQueue::poll() {
    int64_t now = clock.nowMs();
    // Timers started by a callback wait for the next poll.
    std::vector<std::pair<int64_t, int>> due;
    for (const auto& entry : timers) {
        if (entry.first.first > now) break;
        due.push_back(entry.first);
    }
    for (const auto& key : due) {
        auto it = timers.find(key);
        // A callback run earlier in this loop may have cancelled this timer.
        if (it == timers.end()) continue;
        auto callback = std::move(it->second);
        // Removed before the call, so the callback can start or cancel timers freely.
        timers.erase(it);
        dueById.erase(key.second);
        callback();
    }
}
