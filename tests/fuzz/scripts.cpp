// Fuzzes the headless script reader and its key names, then plays the script (up to a few hundred frames) on
// a small headless engine whose stage takes touches. Scripts that save pictures are only
// read: their file names come from the input.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <exception>
#include <memory>

#include "FuzzInput.h"
#include "platform/RunOptions.h"
#include "platform/engine/Container.h"
#include "platform/engine/Engine.h"
#include "platform/engine/HeadlessRunner.h"
#include "platform/engine/HeadlessRunnerScript.h"
#include "platform/engine/KeyboardEvent.h"
#include "platform/engine/Quad.h"

namespace {

constexpr uint64_t MAX_FRAMES = 300;

std::unique_ptr<Engine> makeEngine() {
    RunOptions options;
    options.headless = true;
    options.windowWidth = 64;
    options.windowHeight = 96;
    auto engine = std::make_unique<Engine>(options);
    auto root = std::make_shared<Container>();
    root->addChild(std::make_shared<Quad>(64, 96, 0x000000));
    engine->setRoot(root, {});
    return engine;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string text = fuzz::text(data, size);
    // A key named by its number is one the keyboard has, or none.
    uint32_t code = HeadlessRunnerScript::keyCodeFor(text.substr(0, text.find('\n')));
    if (code > HeadlessRunnerScript::MAX_KEY_CODE && code != KEY_BACK) std::abort();
    auto engine = makeEngine();
    HeadlessRunner runner(*engine);
    try {
        runner.setScript(text, "fuzz.txt");
    } catch (const std::exception&) {
        return 0;  // a refused script names its line; the expected outcome of most inputs
    }
    if (text.find("screenshot") != std::string::npos) return 0;
    try {
        runner.runFrames(std::min(runner.scriptLength(), MAX_FRAMES));
    } catch (const std::exception&) {
        // The runner reports a failing command; the fuzzer looks for crashes only.
    }
    return 0;
}
