/*
 * Turns doubles into short display texts; numberText does the base conversion and the other
 * methods trim, pad or extend its result. Nothing is kept between calls. The two size-letter
 * methods pick the largest fitting unit and then cut digits off instead of rounding, so 999,999
 * shows as 999K.
 */
#include "base/NumberText.h"

#include <array>
#include <charconv>
#include <cmath>
#include <utility>

#include "base/Arithmetic.h"

std::string NumberText::numberText(double n) {
    if (n == 0) return "0";  // also -0
    if (!std::isfinite(n)) return std::isnan(n) ? "NaN" : (n > 0 ? "Infinity" : "-Infinity");
    // The fixed form of a double takes fewer than 330 characters, so 400 hold any finite value and
    // the error code needs no look.
    std::array<char, 400> buf{};
    auto result = std::to_chars(buf.data(), buf.data() + buf.size(), n, std::chars_format::fixed);
    return std::string(buf.data(), result.ptr);
}

std::string NumberText::ezNum(double n) {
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
    double value = Arithmetic::round2(std::fabs(n));
    std::string suffix;
    for (const auto& [power, name] : steps) {
        // K starts at 10,000 although it divides by 1,000: 9,999 stays as it is and 12,345 becomes
        // 12.345. The table runs downwards, so the first match is the largest unit.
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
    // Three digits are kept in all: 12.345 gives 12.3, 4.56789 gives 4.56 and 123.456 gives 123.
    if (whole.size() < 3 && point != std::string::npos)
        text = whole + "." + text.substr(point + 1, 3 - whole.size());
    else
        text = whole;
    return (negative ? "-" : "") + text + suffix;
}

std::string NumberText::ezNum1(double n) {
    static const std::array<std::pair<double, const char*>, 5> steps{
        {{1e15, "Q"}, {1e12, "T"}, {1e9, "B"}, {1e6, "M"}, {1e4, "K"}}};
    double a = std::fabs(n);
    std::string text;
    std::string suffix;
    for (const auto& [threshold, name] : steps) {
        if (a >= threshold) {
            // A tenth of what the letter stands for, which leaves one decimal: 1,234,567 / 100,000
            // floors to 12 and shows 1.2M. K needs its own 100, since its threshold is 10,000 but
            // its letter counts thousands.
            double unit = threshold == 1e4 ? 100 : threshold / 10;
            text = numberText(std::floor(a / unit) / 10);
            suffix = name;
            break;
        }
    }
    if (suffix.empty()) text = a >= 100 ? numberText(std::floor(a)) : numberText(std::floor(10 * a) / 10);
    // The letter counts towards the four, the minus sign does not: 12.3 with K becomes 12K, while
    // 1.2M stays.
    if (text.size() + suffix.size() > 4) text = text.substr(0, text.find('.'));
    return (n < 0 ? "-" : "") + text + suffix;
}

std::string NumberText::ezTime(double seconds) {
    // Exactly 60 still counts as seconds and gives "60 S".
    if (seconds > 60) return numberText(Arithmetic::roundHalfUp(seconds / 60)) + " M";
    return numberText(Arithmetic::roundHalfUp(seconds)) + " S";
}

std::string NumberText::ezMinutes(double minutes) {
    // Hours do not wrap at 24: 125 gives 02:05 and 1500 gives 25:00.
    return pad(std::floor(minutes / 60), 2) + ":" + pad(std::fmod(minutes, 60), 2);
}

std::string NumberText::pad(double n, int width, const std::string& fill) {
    std::string text = numberText(n);
    std::string front;
    for (int i = static_cast<int>(text.size()); i < width; ++i) front += fill;
    return front + text;
}

std::string NumberText::ordinal(double n) {
    std::string text = numberText(n);
    std::string lastTwo = text.size() >= 2 ? text.substr(text.size() - 2) : text;
    // Tested before the last digit, so that 111 gives 111th while 21 gives 21st.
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
