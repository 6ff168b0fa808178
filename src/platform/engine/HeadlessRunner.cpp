#include "platform/engine/HeadlessRunner.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <filesystem>
#include <map>
#include <sstream>
#include <stdexcept>

#include "platform/RunOptions.h"
#include "platform/engine/AssetXml.h"
#include "platform/engine/Engine.h"

namespace {

struct Shape {
    int numbers;
    bool word;
};

const std::map<std::string, Shape>& shapes() {
    static const std::map<std::string, Shape> table = {
        {"tap", {2, false}},   {"down", {2, false}},  {"move", {2, false}},   {"up", {2, false}},
        {"hover", {2, false}}, {"drag", {5, false}},  {"key", {0, true}},     {"keydown", {0, true}},
        {"keyup", {0, true}},  {"wheel", {1, false}}, {"resize", {2, false}}, {"screenshot", {0, true}},
        {"quit", {0, false}},
    };
    return table;
}

bool toNumber(const std::string& s, double& out) {
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && end == s.data() + s.size();
}

// Adds the down, the moves and the up of a drag, one step a frame.
void expandDrag(HeadlessRunner::Command c, std::vector<HeadlessRunner::Command>& out) {
    const std::vector<double> n = c.numbers;
    auto steps = uint64_t(n[4]);
    for (uint64_t i = 0; i <= steps; ++i) {
        double t = double(i) / double(steps);
        c.name = i == 0 ? "down" : "move";
        c.numbers = {n[0] + (n[2] - n[0]) * t, n[1] + (n[3] - n[1]) * t};
        out.push_back(c);
        ++c.frame;
    }
    --c.frame;
    c.name = "up";
    out.push_back(c);
}

}  // namespace

HeadlessRunner::HeadlessRunner(Engine& engine) : engine(engine) {}

void HeadlessRunner::loadScript(const std::string& path) {
    setScript(AssetXml::readFile(path), path);
}

void HeadlessRunner::setScript(const std::string& text, const std::string& what) {
    std::vector<Command> parsed;
    std::istringstream in(text);
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
        if (size_t hash = line.find('#'); hash != std::string::npos) line.resize(hash);
        std::istringstream words(line);
        std::vector<std::string> w;
        for (std::string s; words >> s;) w.push_back(s);
        if (w.empty()) continue;
        auto fail = [&](const std::string& why) {
            throw std::runtime_error(what + ":" + std::to_string(number) + ": " + why);
        };
        double frame = 0;
        if (!toNumber(w[0], frame) || frame < 0 || frame != uint64_t(frame))
            fail("a line starts with its frame number");
        if (w.size() < 2 || !shapes().count(w[1]))
            fail("unknown command \"" + (w.size() < 2 ? "" : w[1]) + "\"");
        Shape shape = shapes().at(w[1]);
        if (w.size() != size_t(2 + shape.numbers + (shape.word ? 1 : 0)))
            fail("wrong number of values for " + w[1]);
        Command c{uint64_t(frame), w[1], {}, "", number};
        for (int i = 0; i < shape.numbers; ++i) {
            double v = 0;
            if (!toNumber(w[2 + i], v)) fail("\"" + w[2 + i] + "\" is not a number");
            c.numbers.push_back(v);
        }
        if (shape.word) c.word = w[2];
        bool isKey = c.name == "key" || c.name == "keydown" || c.name == "keyup";
        if (isKey && keyCodeFor(c.word) == 0) fail("unknown key \"" + c.word + "\"");
        if (c.name == "drag" && c.numbers[4] < 1) fail("a drag lasts at least 1 frame");
        if (c.name == "resize" && (c.numbers[0] < 1 || c.numbers[1] < 1))
            fail("a screen size must be positive");
        if (c.name == "drag")
            expandDrag(c, parsed);
        else
            parsed.push_back(c);
    }
    std::stable_sort(parsed.begin(), parsed.end(),
                     [](const Command& a, const Command& b) { return a.frame < b.frame; });
    commands = std::move(parsed);
    nextCommand = 0;
}

void HeadlessRunner::setScreenshotEvery(int frames, const std::string& dir) {
    everyFrames = frames;
    everyDir = dir;
    if (frames > 0 && !dir.empty()) std::filesystem::create_directories(dir);
}

uint64_t HeadlessRunner::scriptLength() const {
    return commands.empty() ? 0 : commands.back().frame + 1;
}

uint32_t HeadlessRunner::keyCodeFor(const std::string& name) {
    static const std::map<std::string, uint32_t> named = {
        {"back", KEY_BACK},   {"escape", KEY_BACK}, {"shift", KEY_SHIFT}, {"ctrl", KEY_CONTROL},
        {"enter", KEY_ENTER}, {"space", KEY_SPACE}, {"left", KEY_LEFT},   {"right", KEY_RIGHT},
        {"up", KEY_UP},       {"down", KEY_DOWN},
    };
    if (auto it = named.find(name); it != named.end()) return it->second;
    if (name.size() == 1 && std::isalpha(static_cast<unsigned char>(name[0])))
        return uint32_t(std::toupper(name[0]));
    if (name.size() == 1 && std::isdigit(static_cast<unsigned char>(name[0]))) return uint32_t(name[0]);
    double code = 0;
    if (toNumber(name, code) && code > 0 && code == uint32_t(code)) return uint32_t(code);
    return 0;
}

void HeadlessRunner::runCommand(const Command& c) {
    TouchProcessor& touches = engine.touches();
    const std::vector<double>& n = c.numbers;
    if (c.name == "tap")
        tap(n[0], n[1]);
    else if (c.name == "down")
        touches.down(n[0], n[1]);
    else if (c.name == "move" || c.name == "hover")
        touches.move(n[0], n[1]);
    else if (c.name == "up")
        touches.up(n[0], n[1]);
    else if (c.name == "key") {
        engine.sendKey(keyCodeFor(c.word), true);
        engine.sendKey(keyCodeFor(c.word), false);
    } else if (c.name == "keydown")
        engine.sendKey(keyCodeFor(c.word), true);
    else if (c.name == "keyup")
        engine.sendKey(keyCodeFor(c.word), false);
    else if (c.name == "wheel")
        engine.sendWheel(n[0]);
    else if (c.name == "resize")
        engine.resizeScreen(int(n[0]), int(n[1]));
    else if (c.name == "screenshot")
        saveScreenshot(c.word);
    else if (c.name == "quit")
        engine.quit();
}

void HeadlessRunner::step() {
    uint64_t frame = engine.frameCount();
    size_t end = nextCommand;
    while (end < commands.size() && commands[end].frame <= frame) ++end;
    for (size_t i = nextCommand; i < end; ++i) {
        if (commands[i].name != "screenshot") runCommand(commands[i]);
    }
    engine.advanceFrame();
    for (size_t i = nextCommand; i < end; ++i) {
        if (commands[i].name == "screenshot") runCommand(commands[i]);
    }
    nextCommand = end;
    if (everyFrames > 0 && engine.frameCount() % uint64_t(everyFrames) == 0) {
        char file[32];
        std::snprintf(file, sizeof file, "frame-%06llu.png",
                      static_cast<unsigned long long>(engine.frameCount()));
        saveScreenshot((std::filesystem::path(everyDir) / file).string());
    }
}

void HeadlessRunner::runFrames(uint64_t count) {
    for (uint64_t i = 0; i < count && !engine.quitRequested(); ++i) step();
}

int HeadlessRunner::runWithOptions(const RunOptions& options) {
    if (!options.scriptPath.empty()) loadScript(options.scriptPath);
    if (options.screenshotEvery > 0) setScreenshotEvery(options.screenshotEvery, options.screenshotDir);
    uint64_t frames = options.frames;
    if (frames == 0)
        frames = options.scriptPath.empty() ? RunOptions::HEADLESS_DEFAULT_FRAMES : scriptLength();
    runFrames(frames);
    if (!options.screenshotPath.empty()) saveScreenshot(options.screenshotPath);
    engine.sendAppEvent(APP_EXITING);
    return 0;
}

void HeadlessRunner::tap(double x, double y) {
    engine.touches().down(x, y);
    engine.touches().up(x, y);
}

Bitmap HeadlessRunner::screenshot() {
    return engine.capture();
}

void HeadlessRunner::saveScreenshot(const std::string& path) {
    std::filesystem::path p(path);
    if (p.has_parent_path()) {
        std::error_code ec;
        std::filesystem::create_directories(p.parent_path(), ec);
    }
    engine.saveScreenshot(path);
}
