/*
 * Decodes UTF-8 strictly, one code point at a time, in next(); the other methods loop over it and
 * differ in what they do with a broken byte: give up, skip it or replace it.
 */
#include "platform/backend/Utf8Text.h"

// Needs pos to be inside the text, since the lead byte is read unchecked. For E2 82 AC the lead
// gives 2, then 2 * 64 + 2 = 130, then 130 * 64 + 44 = 8364, which is U+20AC.
bool Utf8Text::next(std::string_view text, size_t& pos, char32_t& codePoint) {
    auto byte = [&](size_t i) { return static_cast<unsigned char>(text[i]); };
    unsigned char lead = byte(pos);
    size_t length = 0;
    char32_t value = 0;
    char32_t smallest = 0;
    if (lead < 0x80) {
        codePoint = lead;
        ++pos;
        return true;
    } else if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2, value = lead & 0x1F, smallest = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3, value = lead & 0x0F, smallest = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4, value = lead & 0x07, smallest = 0x10000;
    } else {
        // Continuation bytes cannot lead, C0 and C1 could only start overlong forms, and F5 and
        // above would pass U+10FFFF.
        return false;
    }
    if (text.size() - pos < length) return false;
    for (size_t i = 1; i < length; ++i) {
        unsigned char continuation = byte(pos + i);
        if ((continuation & 0xC0) != 0x80) return false;
        value = (value << 6) | (continuation & 0x3F);
    }
    // Refuses E0 80 80 (0, below 0x800) and ED A0 80 (the surrogate D800).
    if (value < smallest || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) return false;
    codePoint = value;
    pos += length;
    return true;
}

std::optional<size_t> Utf8Text::characters(std::string_view text) {
    size_t count = 0;
    char32_t codePoint = 0;
    for (size_t pos = 0; pos < text.size(); ++count)
        if (!next(text, pos, codePoint)) return std::nullopt;
    return count;
}

bool Utf8Text::hasControl(std::string_view text, bool lineBreaks) {
    size_t pos = 0;
    char32_t c = 0;
    while (pos < text.size()) {
        if (!next(text, pos, c)) {
            // next() leaves pos alone on failure, so this step keeps the loop moving.
            ++pos;
            continue;
        }
        if (lineBreaks && (c == '\t' || c == '\n' || c == '\r')) continue;
        if (c < 0x20 || (c >= 0x7F && c <= 0x9F)) return true;
    }
    return false;
}

std::string Utf8Text::repaired(std::string_view text) {
    std::string result;
    result.reserve(text.size());
    size_t pos = 0;
    char32_t codePoint = 0;
    while (pos < text.size()) {
        size_t start = pos;
        if (next(text, pos, codePoint)) {
            result.append(text.substr(start, pos - start));
        } else {
            // One mark stands for one broken byte: a cut E2 82 becomes two marks.
            result.append("\xEF\xBF\xBD");
            ++pos;
        }
    }
    return result;
}
