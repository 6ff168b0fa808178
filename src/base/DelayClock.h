#pragma once

#include <cstdint>
#include <functional>
#include <vector>

// The clock of every delayed call of the game (delays in seconds). Director owns it and
// advances it only while the world is awake and the game not paused; every area change
// drops whatever is pending.
class DelayClock {
public:
    using CallId = std::uint64_t;

    // Runs fn once when the clock has advanced by seconds from now.
    CallId delayedCall(double seconds, std::function<void()> fn);
    // Drops a pending call; unknown or finished ids are ignored.
    void remove(CallId id);
    // Moves the clock on and runs, in time order, every call that came due.
    void advanceTime(double seconds);
    // Drops every pending call unrun.
    void purge();
    // Runs every pending call at once, in time order. Calls added while it runs wait for
    // the clock; calls dropped while it runs do not run.
    void runAll();
    std::size_t pendingCount() const { return calls.size(); }
    double currentTime() const { return now; }

private:
    struct Call {
        CallId id;
        double dueTime;
        std::function<void()> fn;
    };
    std::vector<Call> calls;
    CallId nextId = 1;
    double now = 0;

    bool take(CallId id, std::function<void()>& fn);
    std::vector<CallId> snapshot(bool dueOnly) const;
};
