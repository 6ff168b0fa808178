/*
 * Builds hexadecimal text of the requested length from random draws.
 */
#include "platform/RandomId.h"

#include <random>

std::string RandomId::hex(int digits, bool upperCase) {
    static const char* LOWER = "0123456789abcdef";
    static const char* UPPER = "0123456789ABCDEF";
    const char* alphabet = upperCase ? UPPER : LOWER;
    std::random_device source;
    std::string text;
    while (static_cast<int>(text.size()) < digits) {
        // One draw serves up to eight digits, lowest four bits first, so 10 digits take two draws.
        unsigned bits = source();
        for (int i = 0; i < 8 && static_cast<int>(text.size()) < digits; ++i, bits >>= 4)
            text += alphabet[bits & 15];
    }
    return text;
}
