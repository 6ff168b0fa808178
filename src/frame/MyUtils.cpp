/*
 * Gathers the helpers shared across the game: random draws, number and time texts, stat merging
 * and grid geometry. The random functions all draw from the one engine through random, so a fixed
 * seed repeats a run only if the order of calls stays the same. The text functions build on
 * numberText, which writes plain decimals without an exponent. The item, beast and compression
 * calls at the end only forward to other classes.
 */
#include "frame/MyUtils.h"

#include <array>
#include <cctype>
#include <charconv>
#include <cmath>

#include "frame/Balance.h"
#include "frame/CloudWordTable.h"

using nlohmann::json;

MyUtils::MyUtils() {
    // Four device values are mixed into the seed, so runs differ; the constructor below takes a
    // fixed seed for repeatable ones.
    std::random_device device;
    std::seed_seq seq{device(), device(), device(), device()};
    engine.seed(seq);
}

MyUtils::MyUtils(std::uint64_t seedValue) : engine(seedValue) {}

void MyUtils::seed(std::uint64_t seedValue) {
    engine.seed(seedValue);
}

double MyUtils::random() {
    // 53 random bits give every representable step of [0, 1) with equal chance.
    return static_cast<double>(engine() >> 11) * 0x1.0p-53;
}

// With isInt the upper bound is excluded: rnd(1, 4, true) gives 1, 2 or 3. Without it, rounding to
// two decimals can reach max, as 0.996 becomes 1 for the range 0 to 1.
double MyUtils::rnd(double min, double max, bool isInt) {
    double r = random() * (max - min) + min;
    if (isInt) r = std::floor(r);
    return round2(r);
}

// Multiplying two draws pulls results towards min; the average lies a quarter of the way up the
// range, not half. Each call uses two draws, which matters for seeded sequences.
double MyUtils::lowRnd(double min, double max, bool isInt) {
    double u1 = random();
    double u2 = random();
    double r = u1 * u2 * (max - min) + min;
    return isInt ? std::floor(r) : round2(r);
}

// Both ends are included for whole bounds: for 1 and 3 the draw is stretched over 1 up to just
// below 4, then floored.
double MyUtils::rndInt(double min, double max) {
    return std::floor(random() * (max + 1 - min) + min);
}

// Gives an index from 0 to size - 1. A size of 0 also returns 0, which is not a valid index, so
// callers rule out empty lists first.
std::size_t MyUtils::rndIndex(std::size_t size) {
    double i = rndInt(0, static_cast<double>(size) - 1);
    return i < 0 ? 0 : std::min(static_cast<std::size_t>(i), size - 1);
}

// The pointer refers into the list itself, so it holds only while the list lives and is not
// resized. An empty list or a non-array gives null and uses no draw.
const json* MyUtils::rndArray(const json& list) {
    if (!list.is_array() || list.empty()) return nullptr;
    return &list[rndIndex(list.size())];
}

json& MyUtils::randomizeArray(json& list) {
    if (!list.is_array()) return list;
    // Walks back from the end, swapping each place with a random one at or before it. Letting a
    // place pick itself is what keeps all orders equally likely.
    for (std::size_t i = list.size(); i > 1; --i) std::swap(list[i - 1], list[rndIndex(i)]);
    return list;
}

// Halves go up, towards positive infinity: 0.125 becomes 0.13 but -0.125 becomes -0.12.
double MyUtils::round2(double n) {
    return std::floor(n * 100 + 0.5) / 100;
}

double MyUtils::roundHalfUp(double n) {
    return std::floor(n + 0.5);
}

std::string MyUtils::numberText(double n) {
    if (n == 0) return "0";  // also -0
    if (!std::isfinite(n)) return std::isnan(n) ? "NaN" : (n > 0 ? "Infinity" : "-Infinity");
    // Fixed notation can be long: the largest doubles take 309 digits and the tiniest over 320
    // characters, so the buffer must not shrink much.
    std::array<char, 400> buf{};
    auto result = std::to_chars(buf.data(), buf.data() + buf.size(), n, std::chars_format::fixed);
    return std::string(buf.data(), result.ptr);
}

std::string MyUtils::ezNum(double n) {
    static const std::array<std::pair<double, const char*>, 11> steps{{{1e33, "D"},
                                                                       {1e30, "N"},
                                                                       {1e27, "O"},
                                                                       {1e24, "Sp"},
                                                                       {1e21, "S"},
                                                                       {1e18, "Qi"},
                                                                       {1e15, "Q"},
                                                                       {1e12, "T"},
                                                                       {1e9, "B"},
                                                                       {1e6, "M"},
                                                                       {1e3, "K"}}};
    bool negative = n < 0;
    // Rounding comes before the unit is chosen, so 9999.996 counts as 10000 and prints as 10K.
    double value = round2(std::fabs(n));
    std::string suffix;
    for (const auto& [power, name] : steps) {
        // Thousands are shortened only from 10000 on; 9999 keeps its four digits. The steps run
        // from large to small, so the first match is the right unit.
        double threshold = power == 1e3 ? 1e4 : power;
        if (value >= threshold) {
            value /= power;
            suffix = name;
            break;
        }
    }
    std::string text = numberText(value);
    std::size_t point = text.find('.');
    std::string whole = text.substr(0, point);
    // Keeps about three digits, cutting instead of rounding: 12345 becomes 12.345 and prints as
    // 12.3K, while 999999 prints as 999K.
    if (whole.size() < 3 && point != std::string::npos)
        text = whole + "." + text.substr(point + 1, 3 - whole.size());
    else
        text = whole;
    return (negative ? "-" : "") + text + suffix;
}

std::string MyUtils::ezNum1(double n) {
    static const std::array<std::pair<double, const char*>, 5> steps{
        {{1e15, "Q"}, {1e12, "T"}, {1e9, "B"}, {1e6, "M"}, {1e4, "K"}}};
    double a = std::fabs(n);
    std::string text;
    std::string suffix;
    for (const auto& [threshold, name] : steps) {
        if (a >= threshold) {
            // A tenth of the printed unit. K starts at 10000 but still means 1000, hence 100 here:
            // 12345 gives 123 tenths, or 12.3.
            double unit = threshold == 1e4 ? 100 : threshold / 10;
            text = numberText(std::floor(a / unit) / 10);
            suffix = name;
            break;
        }
    }
    if (suffix.empty()) text = a >= 100 ? numberText(std::floor(a)) : numberText(std::floor(10 * a) / 10);
    // Over four characters with the suffix, the decimals go: 12.3K becomes 12K, while 1.2M stays.
    // The minus sign is not counted.
    if (text.size() + suffix.size() > 4) text = text.substr(0, text.find('.'));
    return (n < 0 ? "-" : "") + text + suffix;
}

std::string MyUtils::ezTime(double seconds) {
    // Exactly 60 still shows as seconds; 90 is 1.5 minutes and rounds up to 2 M.
    if (seconds > 60) return numberText(roundHalfUp(seconds / 60)) + " M";
    return numberText(roundHalfUp(seconds)) + " S";
}

std::string MyUtils::ezMinutes(double minutes) {
    // 125 splits into 2 hours and 5 minutes. Fractions of a minute are not removed, so pass whole
    // minutes.
    return pad(std::floor(minutes / 60), 2) + ":" + pad(std::fmod(minutes, 60), 2);
}

// Adds one whole `fill` per missing character, so `fill` should be a single character. Longer
// numbers are never cut, and a minus sign counts towards the width.
std::string MyUtils::pad(double n, int width, const std::string& fill) {
    std::string text = numberText(n);
    std::string front;
    for (int i = static_cast<int>(text.size()); i < width; ++i) front += fill;
    return front + text;
}

std::string MyUtils::ordinal(double n) {
    std::string text = numberText(n);
    std::string lastTwo = text.size() >= 2 ? text.substr(text.size() - 2) : text;
    // The teens are tested before the last digit: 111 gives 111th, while 121 gives 121st.
    if (lastTwo == "11" || lastTwo == "12" || lastTwo == "13") return text + "th";
    switch (text.back()) {
        case '1':
            return text + "st";
        case '2':
            return text + "nd";
        case '3':
            return text + "rd";
        default:
            return text + "th";
    }
}

std::string MyUtils::typeToHumanRead(const std::string& type) {
    return type == "head" ? "helmet" : type;
}

std::string MyUtils::upper(std::string text) {
    // The cast is needed because toupper is undefined for negative char values, which bytes above
    // 127 can be.
    for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

std::string MyUtils::dungeonToHumanRead(const std::string& id) {
    static const std::array<std::pair<const char*, const char*>, 6> names{{{"sandy", "Sandy Caverns"},
                                                                           {"goblin", "Goblin's Hideout"},
                                                                           {"king", "King's Fort"},
                                                                           {"underworld", "Underworld"},
                                                                           {"dead", "City of Dead"},
                                                                           {"hell", "Hell's Gate"}}};
    for (const auto& [key, name] : names)
        if (id == key) return name;
    return id;
}

json MyUtils::clone(const json& value) {
    return value;
}

// Merges into `main`: a missing or null entry takes the added value, and two numbers are summed as
// doubles, so whole numbers become floating point. On other clashes `main` keeps its own value.
void MyUtils::addStats(json& main, const json& added) {
    if (!main.is_object() || !added.is_object()) return;
    for (const auto& [key, value] : added.items()) {
        auto it = main.find(key);
        if (it == main.end() || it->is_null())
            main[key] = value;
        else if (it->is_number() && value.is_number())
            *it = it->get<double>() + value.get<double>();
    }
}

MyUtils::Coord MyUtils::pixelToCoord(double x, double y) {
    // Cells are 32 pixels wide. Flooring sends pixel -1 to cell -1, but the truncation before it
    // puts -0.5 in cell 0.
    return {static_cast<int>(std::floor(std::trunc(x) / 32)),
            static_cast<int>(std::floor(std::trunc(y) / 32))};
}

// Lists the cells from start to end, both included, moving along one axis at a time so that
// neighbours share an edge. From (0,0) to (2,1) it gives (0,0), (1,0), (1,1), (2,1).
std::vector<MyUtils::Coord> MyUtils::line(double fromX, double fromY, double toX, double toY) {
    int x = static_cast<int>(std::trunc(fromX));
    int y = static_cast<int>(std::trunc(fromY));
    int x2 = static_cast<int>(std::trunc(toX));
    int y2 = static_cast<int>(std::trunc(toY));
    int dx = std::abs(x2 - x);
    int dy = std::abs(y2 - y);
    int sx = x < x2 ? 1 : -1;
    int sy = y < y2 ? 1 : -1;
    // Tracks how far the path has strayed from the straight line: an x step lowers it by dy, a y
    // step raises it by dx. Once one axis has arrived, its value forces steps along the other, so
    // the loop ends exactly on the target.
    long long e = dx - dy;
    std::vector<Coord> cells;
    cells.reserve(static_cast<std::size_t>(dx) + static_cast<std::size_t>(dy) + 1);
    cells.push_back({x, y});
    while (x != x2 || y != y2) {
        if (4 * e > dx - dy) {
            x += sx;
            e -= dy;
        } else {
            y += sy;
            e += dx;
        }
        cells.push_back({x, y});
    }
    return cells;
}

// The same path as two parallel lists; equal indexes belong to one cell.
MyUtils::LineLists MyUtils::lineOptimized(double x, double y, double x2, double y2) {
    LineLists lists;
    for (const Coord& cell : line(x, y, x2, y2)) {
        lists.xs.push_back(cell.x);
        lists.ys.push_back(cell.y);
    }
    return lists;
}

// In radians, from -pi to pi, with 0 pointing along positive x.
double MyUtils::getAngle(double x1, double y1, double x2, double y2) {
    return std::atan2(y2 - y1, x2 - x1);
}

double MyUtils::distanceToPos(double x1, double y1, double x2, double y2) {
    return std::hypot(x2 - x1, y2 - y1);
}

bool MyUtils::isEven(double n) {
    return std::fmod(n, 2) != 0;
}

// The levelling and combining rules live in Balance; change them there, not in these forwards.
json MyUtils::itemLevelUp(const json& record, double level, double ascension, bool force) {
    return Balance::itemLevelUp(record, level, ascension, force);
}

json MyUtils::itemSpectralize(const json& record) {
    return Balance::itemSpectralize(record);
}

json& MyUtils::itemCombine(json& main, const json& added, bool penalty) {
    return Balance::itemCombine(main, added, penalty);
}

json MyUtils::beastLevelUp(const json& row, double level) {
    return Balance::beastLevelUp(row, level);
}

std::string MyUtils::compress(const std::string& text) {
    return CloudWordTable::compress(text);
}

std::string MyUtils::decompress(const std::string& text) {
    return CloudWordTable::decompress(text);
}
