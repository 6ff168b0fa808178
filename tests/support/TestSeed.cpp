/*
 * Fixes one seed for the whole run and reports the seeds behind a failed test. Games note their
 * seeds in a shared set while a test runs; a listener empties the set when a test starts and
 * prints it when the test ends in failure.
 */
#include "support/TestSeed.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <set>
#include <string>

namespace {

// A static inside a function is built on first use, so it is ready whatever order the globals
// start in.
std::set<uint64_t>& noted() {
    static std::set<uint64_t> seeds;
    return seeds;
}

// Prints the seeds of a failed test, with the variable that replays them.
class SeedPrinter : public ::testing::EmptyTestEventListener {
    // This event comes before the fixture is constructed, so seeds noted in a fixture's
    // constructor are kept.
    void OnTestStart(const ::testing::TestInfo&) override { noted().clear(); }
    void OnTestEnd(const ::testing::TestInfo& info) override {
        if (!info.result()->Failed() || noted().empty()) return;
        std::string seeds;
        for (uint64_t seed : noted()) seeds += (seeds.empty() ? "" : ", ") + std::to_string(seed);
        std::printf("[   SEED   ] %s.%s drew from seed %s; replay: %s=%llu\n", info.test_suite_name(),
                    info.name(), seeds.c_str(), TestSeed::VARIABLE,
                    static_cast<unsigned long long>(TestSeed::value()));
        std::fflush(stdout);
    }
};

// The listener joins the test program before any test runs.
[[maybe_unused]] const bool registered = [] {
    ::testing::UnitTest::GetInstance()->listeners().Append(new SeedPrinter);
    return true;
}();

}  // namespace

uint64_t TestSeed::value() {
    // The lambda runs once; changing the variable later in the run has no effect.
    static const uint64_t seed = [] {
        const char* text = std::getenv(VARIABLE);
        if (!text || !*text) return DEFAULT;
        uint64_t parsed = 0;
        const char* end = text + std::char_traits<char>::length(text);
        auto [stop, ec] = std::from_chars(text, end, parsed);
        // Parsing stops at the first character that is no digit, so "12x" yields 12 but is refused
        // because stop is not at the end; a minus sign or a number above 64 bits sets ec.
        if (ec != std::errc() || stop != end) {
            std::fprintf(stderr, "%s must be a whole number, not \"%s\"\n", VARIABLE, text);
            std::exit(2);
        }
        return parsed;
    }();
    return seed;
}

void TestSeed::note(uint64_t seed) {
    noted().insert(seed);
}
