#include <benchmark/benchmark.h>

#include <cstdio>

namespace {

// The console report, counting the benchmarks that stopped with an error.
class CountingReporter : public benchmark::ConsoleReporter {
public:
    int errors = 0;

    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs)
            if (run.error_occurred) ++errors;
        ConsoleReporter::ReportRuns(runs);
    }
};

}  // namespace

// Runs the benchmarks as benchmark_main does, and fails the run when any of them reported an
// error: a benchmark whose work did not happen is a failed benchmark, not a fast one.
int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    CountingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    if (reporter.errors > 0) {
        std::fprintf(stderr, "%d benchmark(s) failed\n", reporter.errors);
        return 1;
    }
    return 0;
}
