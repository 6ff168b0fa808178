#pragma once

#include "platform/clock/Clock.h"

// The machine's real wall clock.
class SystemClock : public Clock {
public:
    int64_t nowMs() const override;
};
