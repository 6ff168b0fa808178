#pragma once

#include "platform/clock/Clock.h"

// A wall clock that only moves when a test sets or advances it.
class TestClock : public Clock {
public:
    explicit TestClock(int64_t startMs = 1'700'000'000'000) : now(startMs) {}
    int64_t nowMs() const override { return now; }
    void set(int64_t ms) { now = ms; }
    void advance(int64_t ms) { now += ms; }

private:
    int64_t now;
};
