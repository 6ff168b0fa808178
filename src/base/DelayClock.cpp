/*
 * Keeps the pending calls in an unsorted list with absolute due times. `advanceTime` and `runAll`
 * first copy the ids to run, then fetch each call with `take` just before running it, so a running
 * call may add, remove or purge others without upsetting the loop.
 */
#include "base/DelayClock.h"

#include <algorithm>

DelayClock::CallId DelayClock::delayedCall(double seconds, std::function<void()> fn) {
    CallId id = nextId++;
    // A negative delay counts as zero, and even then the call waits for the next advance or
    // `runAll`.
    calls.push_back({id, now + std::max(0.0, seconds), std::move(fn)});
    return id;
}

void DelayClock::remove(CallId id) {
    std::erase_if(calls, [id](const Call& c) { return c.id == id; });
}

void DelayClock::purge() {
    calls.clear();
}

std::vector<DelayClock::CallId> DelayClock::snapshot(bool dueOnly) const {
    std::vector<const Call*> chosen;
    for (const Call& c : calls) {
        if (!dueOnly || c.dueTime <= now) chosen.push_back(&c);
    }
    // The stable sort keeps calls due at the same time in the order they were added.
    std::stable_sort(chosen.begin(), chosen.end(),
                     [](const Call* a, const Call* b) { return a->dueTime < b->dueTime; });
    std::vector<CallId> ids;
    for (const Call* c : chosen) ids.push_back(c->id);
    return ids;
}

bool DelayClock::take(CallId id, std::function<void()>& fn) {
    auto it = std::find_if(calls.begin(), calls.end(), [id](const Call& c) { return c.id == id; });
    if (it == calls.end()) return false;
    fn = std::move(it->fn);
    calls.erase(it);
    return true;
}

void DelayClock::advanceTime(double seconds) {
    now += seconds;
    for (CallId id : snapshot(true)) {
        std::function<void()> fn;
        if (take(id, fn) && fn) fn();
    }
}

void DelayClock::runAll() {
    for (CallId id : snapshot(false)) {
        std::function<void()> fn;
        if (take(id, fn) && fn) fn();
    }
}
