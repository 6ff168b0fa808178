#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

// UTF-8 helpers of the embedded service: the requests' texts are checked with them where
// they enter, and texts read back from the store are repaired with them before they go out,
// so that no answer ever holds bytes that cannot be encoded.
class Utf8Text {
public:
    // The number of characters (code points); none when the text is not valid UTF-8 (a cut
    // or overlong sequence, a surrogate, or a code point past U+10FFFF).
    static std::optional<size_t> characters(std::string_view text);
    // Whether the text holds a control character (U+0000 to U+001F, U+007F to U+009F);
    // tab, line feed and carriage return are let through when lineBreaks is set.
    static bool hasControl(std::string_view text, bool lineBreaks);
    // The text with every broken sequence replaced by U+FFFD.
    static std::string repaired(std::string_view text);

private:
    // Decodes the code point at pos and moves pos past it; false (pos unchanged) when the
    // bytes there are no valid sequence.
    static bool next(std::string_view text, size_t& pos, char32_t& codePoint);
};
