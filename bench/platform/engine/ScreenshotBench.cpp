#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>

#include "app/Director.h"
#include "platform/engine/Bitmap.h"
#include "platform/engine/Engine.h"
#include "support/GameHarness.h"

namespace {

// A headless screenshot of the title as `--screenshot` takes it: the frame drawn and read
// back, then encoded as a PNG file. Reports the milliseconds of each half and the file's
// size; fails when no file was written.
void titleScreenshot(benchmark::State& state) {
    GameHarness harness(false, 3);
    harness.frames(30);
    std::filesystem::path file = std::filesystem::path(harness.folder) / "shot.png";
    double drawMs = 0, encodeMs = 0;
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        Bitmap shot = harness.engine->capture();
        auto drawn = std::chrono::steady_clock::now();
        shot.savePng(file.string());
        auto encoded = std::chrono::steady_clock::now();
        drawMs += std::chrono::duration<double, std::milli>(drawn - start).count();
        encodeMs += std::chrono::duration<double, std::milli>(encoded - drawn).count();
    }
    double runs = static_cast<double>(state.iterations());
    state.counters["draw_ms"] = drawMs / runs;
    state.counters["encode_ms"] = encodeMs / runs;
    std::error_code missing;
    auto bytes = std::filesystem::file_size(file, missing);
    state.counters["png_kb"] = missing ? 0 : static_cast<double>(bytes) / 1024;
    if (missing || bytes == 0) state.SkipWithError("no picture was written");
}

}  // namespace

BENCHMARK(titleScreenshot)->Unit(benchmark::kMillisecond);
