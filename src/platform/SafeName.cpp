/*
 * Works on single bytes with no locale lookup: one function accepts a name only when each byte is
 * on a short ASCII list, the other makes a text fit for one log line.
 */
#include "platform/SafeName.h"

bool SafeName::isPlain(const std::string& name) {
    if (name.empty() || name.size() > 64) return false;
    for (unsigned char c : name) {
        bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
                  c == '-';
        if (!ok) return false;
    }
    return true;
}

std::string SafeName::printable(const std::string& text, size_t maxLength) {
    std::string out;
    // Reading bytes as unsigned keeps those from 0x80 up, such as the parts of a UTF-8 letter,
    // from comparing as negative and turning into '?'.
    for (unsigned char c : text) {
        // The dots come on top of maxLength: with 3, "abcd" gives "abc..." while "abc" stays
        // whole.
        if (out.size() >= maxLength) {
            out += "...";
            break;
        }
        out += (c < 0x20 || c == 0x7f) ? '?' : static_cast<char>(c);
    }
    return out;
}
