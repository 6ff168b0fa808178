#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

// The fixed word-for-code list that shortens the hero and bag texts of the cloud record.
// The pairs, their two orders and the repairs are a stored format: texts already on the
// back end were written with them, so none of them may change.
class CloudWordTable {
public:
    struct Pair {
        std::string_view word;
        std::string_view code;
    };

    struct Repair {
        std::string_view garbled;
        std::string_view original;
    };

    // The pairs in compress order.
    static const std::array<Pair, 30> COMPRESS_ORDER;
    // The same pairs in decompress order.
    static const std::array<Pair, 30> DECOMPRESS_ORDER;
    // Applied after decompressing, in this order.
    static const std::array<Repair, 6> REPAIRS;

    // Every word replaced by its code, pair by pair in compress order.
    static std::string compress(const std::string& text);
    // Every code replaced by its word in decompress order, then the repairs.
    static std::string decompress(const std::string& text);
    // True when decompress(compress(text)) gives the text back.
    static bool survives(const std::string& text);
    // The exact form: every MARK of the text is doubled, then every word becomes MARK and its
    // code, pair by pair in compress order. No item text can hold a code written so, and
    // `expand` gives back exactly the text that was shortened, pieces joined or not.
    static constexpr char MARK = '~';
    static std::string shorten(const std::string& text);
    // The text of `shorten` back; nothing when a mark is followed by no code of the table
    // (a text this form did not write, or one cut inside a code and not joined again).
    static std::optional<std::string> expand(const std::string& text);
    // Replaces every occurrence of `from` by `to`, left to right, without overlaps.
    static std::string replaceAll(const std::string& text, std::string_view from, std::string_view to);
};
