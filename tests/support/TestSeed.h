#pragma once

#include <cstdint>

// The seed every test game draws from: QUILLMERE_TEST_SEED when it is set, else a fixed one,
// so that a run repeats draw for draw. A failing test prints the seeds its games used and the
// line that replays it. GameHarness (and so every fixture built on it) takes its seed here.
class TestSeed {
public:
    static constexpr uint64_t DEFAULT = 20261229;
    static constexpr const char* VARIABLE = "QUILLMERE_TEST_SEED";

    // The run's seed; a variable that is no whole number stops the run with a message.
    static uint64_t value();
    // Notes a seed the current test's game draws from, for the report of a failure.
    static void note(uint64_t seed);
};
