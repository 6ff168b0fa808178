/*
 * Turns the command line into a RunOptions value and supplies the version and help texts. The
 * parser walks the arguments once from left to right, and the helpers fetch and check the values
 * that follow a flag. The first problem throws RunOptions::Error with a message naming the flag or
 * option, so a caller gets either a complete set of options or none.
 */
#include "platform/RunOptions.h"

#include <charconv>
#include <cstdint>

#include "platform/backend/HttpBackend.h"

namespace {

// The whole text must be digits: from_chars takes no leading space or sign for an unsigned type,
// "12x" fails because reading stops before the end, and a number too large for 64 bits comes back
// as an error code.
uint64_t wholeNumber(const std::string& flag, const std::string& value, uint64_t min, uint64_t max) {
    uint64_t n = 0;
    auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), n);
    if (ec != std::errc() || end != value.data() + value.size() || value.empty() || n < min || n > max) {
        // The largest 64-bit value as maximum means no upper limit, so --seed names no range in
        // its message, while limits of 1 and 999 read " from 1 to 999".
        std::string range = max == UINT64_MAX ? (min > 0 ? " above 0" : "")
                                              : " from " + std::to_string(min) + " to " + std::to_string(max);
        throw RunOptions::Error(flag + " needs a whole number" + range + ", not \"" + value + "\"");
    }
    return n;
}

// Reads the value after args[i] for `flag`, advancing i.
const std::string& valueOf(const std::vector<std::string>& args, size_t& i, const std::string& flag) {
    // An empty value counts as missing. Otherwise the next argument is taken whatever it looks
    // like, so "--save-dir --demo" names a folder called "--demo".
    if (i + 1 >= args.size() || args[i + 1].empty()) throw RunOptions::Error(flag + " needs a value");
    return args[++i];
}

}  // namespace

RunOptions RunOptions::parse(int argc, const char* const* argv) {
    std::vector<std::string> args;
    // Starts at 1 to skip the program name; without further arguments the result is the defaults.
    for (int i = 1; i < argc; ++i) args.emplace_back(argv[i]);
    return parse(args);
}

RunOptions RunOptions::parse(const std::vector<std::string>& args) {
    RunOptions o;
    // A repeated option overwrites its earlier value. --help and --version only set a flag and
    // parsing goes on, so an unknown option after them still throws.
    for (size_t i = 0; i < args.size(); ++i) {
        // Bound once per round, so `a` still names the flag after valueOf has moved i on to its
        // value.
        const std::string& a = args[i];
        if (a == "--headless")
            o.headless = true;
        else if (a == "--help" || a == "-h")
            o.showHelp = true;
        else if (a == "--version")
            o.showVersion = true;
        else if (a == "--demo")
            o.demo = true;
        else if (a == "--frames")
            o.frames = wholeNumber(a, valueOf(args, i, a), 1, MAX_FRAMES);
        else if (a == "--script")
            o.scriptPath = valueOf(args, i, a);
        else if (a == "--screenshot")
            o.screenshotPath = valueOf(args, i, a);
        else if (a == "--screenshot-every") {
            // Two values follow this flag, and each valueOf call moves i by one, so the number
            // must be read before the folder. In "--screenshot-every 30 shots" i goes from the
            // flag to 30 and then to shots.
            o.screenshotEvery = wholeNumber(a, valueOf(args, i, a), 1, MAX_FRAMES);
            o.screenshotDir = valueOf(args, i, a);
        } else if (a == "--save-dir")
            o.saveDir = valueOf(args, i, a);
        else if (a == "--seed")
            o.seed = wholeNumber(a, valueOf(args, i, a), 0, UINT64_MAX);
        else if (a == "--backend-latency")
            o.backendLatency = int(wholeNumber(a, valueOf(args, i, a), 0, MAX_BACKEND_LATENCY));
        else if (a == "--backend") {
            o.backendUrl = valueOf(args, i, a);
            // Checking here stops a bad address before any service is built; refuseUrl returns the
            // reason, or nothing when the address will do.
            if (auto wrong = HttpBackend::refuseUrl(o.backendUrl)) throw Error("--backend: " + *wrong);
        } else if (a == "--backend-offline")
            o.backendOffline = true;
        else if (a == "--backend-reset-statistic")
            o.resetStatistic = valueOf(args, i, a);
        else if (a == "--device-model")
            o.deviceModel = valueOf(args, i, a);
        else if (a == "--show-floor") {
            // The dungeon stays text because it may be an id or a number; only the floor is
            // converted, and its upper limit is checked before the cast to int.
            o.showFloorDungeon = valueOf(args, i, a);
            o.showFloorNumber = int(wholeNumber(a, valueOf(args, i, a), 1, MAX_FLOOR));
        } else
            throw Error("unknown option \"" + a + "\"");
    }
    // Options are not checked against each other here: --script without --headless, for instance,
    // passes.
    return o;
}

std::string RunOptions::versionText() {
    return std::string("Quillmere 2 version ") + QUILLMERE_VERSION;
}

// The limits are written out in the text and not taken from the constants, so a change to
// MAX_FRAMES, MAX_BACKEND_LATENCY or MAX_FLOOR needs an edit here too, as does a new option in
// parse.
std::string RunOptions::helpText(const std::string& program) {
    return "Usage: " + program +
           " [options]\n"
           "Quillmere 2, an idle dungeon crawler. The mouse is the finger; Escape is the back key.\n"
           "\n"
           "  --headless               run without a window or sound device, as fast as possible\n"
           "  --frames N               stop after N frames, up to 100000000 (headless default: the\n"
           "                           script's length, or 600)\n"
           "  --script FILE            play timed touches, keys and screenshots from FILE (headless)\n"
           "  --screenshot FILE.png    save a picture of the last frame\n"
           "  --screenshot-every N DIR save a picture every N frames into DIR\n"
           "  --save-dir DIR           keep saves, logs and the local back-end store in DIR\n"
           "  --seed N                 seed the random source (unseeded without it)\n"
           "  --backend URL            play on the back-end server at URL (http://HOST:8420)\n"
           "  --backend-latency N      back-end answers wait N frames (0-100000, default 0)\n"
           "  --backend-offline        the back end answers every request \"service unavailable\"\n"
           "  --backend-reset-statistic NAME  clear a leaderboard statistic of every player\n"
           "  --device-model NAME      size the stage as on that device model (e.g. iPhone10,3)\n"
           "  --show-floor DUNGEON N   lay floor N (1-999) of a dungeon (id or number) unfogged and save it\n"
           "                           with --screenshot (headless)\n"
           "  --demo                   show the display engine's demo scene instead of the game\n"
           "  --help                   show this text\n"
           "  --version                print the version\n";
}
