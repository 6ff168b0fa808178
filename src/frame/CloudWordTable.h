#pragma once

#include <array>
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
    // Replaces every occurrence of `from` by `to`, left to right, without overlaps.
    static std::string replaceAll(const std::string& text, std::string_view from, std::string_view to);
};
