/*
 * Checks the scheme, the first host character and each byte of an address; the rest of its form is
 * not parsed.
 */
#include "platform/browser/Browser.h"

#include <algorithm>
#include <cctype>

bool Browser::isWebAddress(const std::string& address) {
    if (address.size() > 2048) return false;
    std::string lower = address.substr(0, 8);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return std::tolower(c); });
    size_t rest;
    if (lower.rfind("https://", 0) == 0) {
        rest = 8;
    } else if (lower.rfind("http://", 0) == 0) {
        rest = 7;
    } else {
        return false;
    }
    if (rest >= address.size() || address[rest] == '/' || address[rest] == '?' || address[rest] == '#')
        return false;
    for (unsigned char c : address)
        if (c <= 0x20 || c == 0x7f) return false;
    return true;
}
