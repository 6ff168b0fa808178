#pragma once

#include <cstdint>

// The wall clock in milliseconds since the Unix epoch. Game code never reads the system
// time itself: it asks this service, which tests replace with a TestClock they drive.
class Clock {
public:
    virtual ~Clock() = default;
    virtual int64_t nowMs() const = 0;
};
