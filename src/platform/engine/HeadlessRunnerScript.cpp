/*
 * Turns a script's text into a list of commands, refusing the first line that breaks a rule. parse
 * splits each line into tokens, finds the command in the table of shapes, converts its values and
 * has checkValues test them against the limits. A returned command therefore holds as many numbers
 * as its shape asks for, each within its range. Commands come back in the order of their lines,
 * not sorted by frame. readFile only loads the text, and the remaining functions answer questions
 * about command and key names.
 */
#include "platform/engine/HeadlessRunnerScript.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "platform/engine/KeyboardEvent.h"

namespace {

// The values a command takes, in order: 'n' a number, 'w' a word or a quoted text.
const std::map<std::string, std::string>& shapes() {
    // The length of a shape is also the exact count of values, and a shape has at most one 'w'
    // because a Command has a single word. Numbers are stored without the word between them, so
    // the frames of wait-state ("wn") are numbers[0], not numbers[1].
    static const std::map<std::string, std::string> table = {
        {"tap", "nn"},        {"down", "nn"},       {"move", "nn"},        {"up", "nn"},
        {"hover", "nn"},      {"drag", "nnnnn"},    {"key", "w"},          {"keydown", "w"},
        {"keyup", "w"},       {"wheel", "n"},       {"resize", "nn"},      {"screenshot", "w"},
        {"quit", ""},         {"wait-state", "wn"}, {"expect-state", "w"}, {"expect-log", "w"},
        {"expect-text", "w"},
    };
    return table;
}

constexpr std::size_t MAX_SCRIPT_BYTES = 1 << 20;

// The whole text must be used up, so "12px" and an empty text fail. "inf" and "nan" do parse,
// which is why the range checks also ask for a finite value.
bool toNumber(const std::string& s, double& out) {
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && end == s.data() + s.size();
}

// Callers rely on this before casting a double to an integer. 1e3 passes as 1000; 3.5 and NaN do
// not.
bool isWhole(double v, double min, double max) {
    return std::isfinite(v) && v >= min && v <= max && v == std::floor(v);
}

struct Token {
    // Remembers the quotes so that "12" in quotes is not accepted as a number.
    std::string text;
    bool quoted = false;
};

// Splits a line into words and quoted texts; '#' outside quotes ends it. Returns false for an
// unclosed quote.
bool tokenize(const std::string& line, std::vector<Token>& out) {
    std::size_t i = 0;
    while (i < line.size()) {
        char c = line[i];
        if (c == '#') break;
        if (std::isspace(static_cast<unsigned char>(c))) {
            ++i;
            continue;
        }
        Token token;
        // A quote opens a text only at the start of a token, and there is no escape for a quote
        // inside one. ab"c d" gives the two words ab"c and d".
        if (c == '"') {
            std::size_t close = line.find('"', i + 1);
            if (close == std::string::npos) return false;
            token.text = line.substr(i + 1, close - i - 1);
            token.quoted = true;
            i = close + 1;
        } else {
            std::size_t end = i;
            while (end < line.size() && !std::isspace(static_cast<unsigned char>(line[end])) &&
                   line[end] != '#')
                ++end;
            token.text = line.substr(i, end - i);
            i = end;
        }
        out.push_back(std::move(token));
    }
    return true;
}

std::string limitText(double v) {
    // Stream formatting prints 163840 where std::to_string would print 163840.000000.
    std::ostringstream s;
    s << v;
    return s.str();
}

// Checks the values of one parsed command against the run's limits; returns what is wrong.
std::string checkValues(const HeadlessRunnerScript::Command& c) {
    using S = HeadlessRunnerScript;
    const std::vector<double>& n = c.numbers;
    const double reach = S::REACH * S::MAX_SCREEN_SIZE;
    if (S::isTouch(c.name) || c.name == "drag") {
        // Stops after four values because the fifth number of a drag is its length in frames, not
        // a coordinate. The reach is 10 * 16384 = 163840 pixels either way.
        for (std::size_t i = 0; i < 4 && i < n.size(); ++i) {
            if (!std::isfinite(n[i]) || std::abs(n[i]) > reach)
                return "a coordinate must be a finite number within " + limitText(reach);
        }
    }
    if (c.name == "drag") {
        if (!isWhole(n[4], 1, double(S::MAX_DRAG_FRAMES)))
            return "a drag lasts a whole number of frames from 1 to " + std::to_string(S::MAX_DRAG_FRAMES);
        // The cast is sound only after the whole-number check above. A drag at frame 10 lasting 5
        // frames is counted as ending at 15.
        if (c.frame + uint64_t(n[4]) > S::MAX_FRAMES)
            return "the drag ends after frame " + std::to_string(S::MAX_FRAMES);
    }
    if (c.name == "resize" &&
        (!isWhole(n[0], 1, S::MAX_SCREEN_SIZE) || !isWhole(n[1], 1, S::MAX_SCREEN_SIZE)))
        return "a screen size is a whole number from 1 to " + std::to_string(S::MAX_SCREEN_SIZE);
    if (c.name == "wheel" && (!std::isfinite(n[0]) || std::abs(n[0]) > S::MAX_WHEEL))
        return "a wheel turn is a finite number within " + limitText(S::MAX_WHEEL);
    if (c.name == "wait-state" && !isWhole(n[0], 1, double(S::MAX_FRAMES)))
        return "a wait lasts a whole number of frames from 1 to " + std::to_string(S::MAX_FRAMES);
    // A path that does not exist yet passes; only an existing folder is refused.
    if (c.name == "screenshot" && std::filesystem::is_directory(c.word))
        return "\"" + c.word + "\" is a folder, not a picture file";
    if ((c.name == "key" || c.name == "keydown" || c.name == "keyup") &&
        !HeadlessRunnerScript::keyCodeFor(c.word))
        return "unknown key \"" + c.word + "\"";
    // Catches an empty quoted text. The look at the shape lets commands that take no text, such as
    // tap, keep an empty word.
    if (c.word.empty() && shapes().at(c.name).find('w') != std::string::npos) return c.name + " needs a text";
    return "";
}

}  // namespace

uint32_t HeadlessRunnerScript::keyCodeFor(const std::string& name) {
    static const std::map<std::string, uint32_t> named = {
        {"back", KEY_BACK},   {"escape", KEY_BACK}, {"shift", KEY_SHIFT}, {"ctrl", KEY_CONTROL},
        {"enter", KEY_ENTER}, {"space", KEY_SPACE}, {"left", KEY_LEFT},   {"right", KEY_RIGHT},
        {"up", KEY_UP},       {"down", KEY_DOWN},
    };
    if (auto it = named.find(name); it != named.end()) return it->second;
    // Either case gives the upper-case code: "a" and "A" are both 65.
    if (name.size() == 1 && std::isalpha(static_cast<unsigned char>(name[0])))
        return uint32_t(std::toupper(static_cast<unsigned char>(name[0])));
    // A single digit means the key with that digit, so "7" is 55. Code 7 itself has to be written
    // another way, such as "07".
    if (name.size() == 1 && std::isdigit(static_cast<unsigned char>(name[0]))) return uint32_t(name[0]);
    double code = 0;
    if (!toNumber(name, code)) return 0;
    // The back key lies far above MAX_KEY_CODE, so it is let through by name.
    if (isWhole(code, 1, double(MAX_KEY_CODE)) || code == double(KEY_BACK)) return uint32_t(code);
    return 0;
}

bool HeadlessRunnerScript::runsAfterFrame(const std::string& name) {
    // rfind with position 0 tests for a prefix, which covers every expect- command. wait-state
    // does not match and so belongs before the frame.
    return name == "screenshot" || name.rfind("expect-", 0) == 0;
}

bool HeadlessRunnerScript::isTouch(const std::string& name) {
    // drag is left out, so checkValues has to name it separately.
    return name == "tap" || name == "down" || name == "move" || name == "up" || name == "hover";
}

std::string HeadlessRunnerScript::readFile(const std::string& path) {
    std::error_code ec;
    // Opening a folder as a stream can succeed on some platforms, so it is ruled out first. With
    // the error code this call does not throw, and a path it cannot examine goes on to the open
    // below.
    if (std::filesystem::is_directory(path, ec)) throw Error(path + ": a folder, not a script");
    std::ifstream in(path, std::ios::binary);
    if (!in) throw Error(path + ": cannot open the script");
    // One byte more than the limit tells a file that is too long from one that just fits, without
    // reading the rest of a huge file.
    std::string text(MAX_SCRIPT_BYTES + 1, '\0');
    in.read(text.data(), std::streamsize(text.size()));
    text.resize(std::size_t(in.gcount()));
    if (text.size() > MAX_SCRIPT_BYTES)
        throw Error(path + ": a script is at most " + std::to_string(MAX_SCRIPT_BYTES) + " bytes");
    return text;
}

std::vector<HeadlessRunnerScript::Command> HeadlessRunnerScript::parse(const std::string& text,
                                                                       const std::string& what) {
    // Text can be passed in without going through readFile, so the limit is checked here too.
    if (text.size() > MAX_SCRIPT_BYTES)
        throw Error(what + ": a script is at most " + std::to_string(MAX_SCRIPT_BYTES) + " bytes");
    std::vector<Command> parsed;
    std::istringstream in(text);
    std::string line;
    // Blank and comment lines are counted as well, so the number matches the line in the file. A
    // carriage return left by getline counts as white space in tokenize.
    for (int number = 1; std::getline(in, line); ++number) {
        auto fail = [&](const std::string& why) {
            throw Error(what + ":" + std::to_string(number) + ": " + why);
        };
        std::vector<Token> w;
        if (!tokenize(line, w)) fail("a quoted text is not closed");
        if (w.empty()) continue;
        double frame = 0;
        // The range is settled here so that the cast to uint64_t below is well defined.
        if (w[0].quoted || !toNumber(w[0].text, frame) || !isWhole(frame, 0, double(MAX_FRAMES)))
            fail("a line starts with its frame number, a whole number from 0 to " +
                 std::to_string(MAX_FRAMES));
        // The size test comes first, as w[1] may not exist.
        if (w.size() < 2 || !shapes().count(w[1].text))
            fail("unknown command \"" + (w.size() < 2 ? "" : w[1].text) + "\"");
        const std::string& shape = shapes().at(w[1].text);
        // The two extra tokens are the frame and the command: "5 drag 0 0 100 50 30" has 2 + 5 =
        // 7.
        if (w.size() != 2 + shape.size()) fail("wrong number of values for " + w[1].text);
        Command c{uint64_t(frame), w[1].text, {}, "", number};
        for (std::size_t i = 0; i < shape.size(); ++i) {
            const Token& t = w[2 + i];
            if (shape[i] == 'w') {
                c.word = t.text;
                continue;
            }
            double v = 0;
            if (t.quoted || !toNumber(t.text, v)) fail("\"" + t.text + "\" is not a number");
            c.numbers.push_back(v);
        }
        // Must follow the count check, because checkValues reads entries such as n[4] without
        // testing the size.
        if (std::string why = checkValues(c); !why.empty()) fail(why);
        parsed.push_back(std::move(c));
    }
    return parsed;
}
