/*
 * Turns a colour string into an Rgba by trying "none", hex, ramp tone and plain name in that
 * order.
 */
#include "ColorTable.h"

namespace assettool {

bool ColorTable::resolve(const std::string& text, Rgba& out) const {
    if (text == "none") {
        out = {};
        return true;
    }
    if (!text.empty() && text[0] == '#') return colors::parseHex(text, out);
    const auto dot = text.rfind('.');
    // "stone.2" has its dot at 5 and size 7; '2' - '1' picks tone 1.
    if (dot != std::string::npos && dot + 2 == text.size()) {
        const auto it = ramps.find(text.substr(0, dot));
        const int tone = text[dot + 1] - '1';
        if (it == ramps.end() || tone < 0 || tone > 2) return false;
        out = it->second[tone];
        return true;
    }
    const auto it = named.find(text);
    if (it == named.end()) return false;
    out = it->second;
    return true;
}

}  // namespace assettool
