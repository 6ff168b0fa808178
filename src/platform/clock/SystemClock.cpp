/*
 * Reads the system clock and cuts off fractions of a millisecond; when the machine's clock is set
 * back, later readings are smaller.
 */
#include "platform/clock/SystemClock.h"

#include <chrono>

int64_t SystemClock::nowMs() const {
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}
