#pragma once

#include <string>

// Numbers and times as the panels write them.
class NumberText {
public:
    // The shortest decimal text that reads back as n, never with an exponent.
    static std::string numberText(double n);
    // Short texts with a size letter: 12.3K, 4.56M, ...
    static std::string ezNum(double n);
    // At most four characters and a letter.
    static std::string ezNum1(double n);
    static std::string ezTime(double seconds);
    // hh:mm
    static std::string ezMinutes(double minutes);
    static std::string pad(double n, int width, const std::string& fill = "0");
    // 1st, 2nd, 3rd, 4th, 11th ...
    static std::string ordinal(double n);
};
