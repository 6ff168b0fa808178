#pragma once

#include <cstdint>

// The number of C++ heap allocations (operator new) the benchmark process made so far; the
// benchmark binary replaces the global operator new to count them.
class AllocationCounter {
public:
    static uint64_t count();
};
