/*
 * Swaps frequent words for two-character codes and back, in two forms. `compress` and `decompress`
 * run one whole-text replacement per pair, so a pass works on what the earlier ones left and the
 * order of the pairs counts; the repairs then undo known clashes, and `survives` tells whether a
 * text comes through unchanged. `shorten` and `expand` set MARK before each code instead, so
 * `expand` can read the text once from the left, with no order and no repairs.
 */
#include "base/CloudWordTable.h"

const std::array<CloudWordTable::Pair, 30> CloudWordTable::COMPRESS_ORDER{{
    {"amount", "a1"},    {"attackSpeed", "a2"}, {"attackDamage", "a3"}, {"moveSpeed", "m1"},
    {"soulbound", "s1"}, {"spectral", "s2"},    {"critChance", "c1"},   {"critDamage", "c2"},
    {"charges", "c3"},   {"description", "d1"}, {"dungeon", "d2"},      {"bulletPattern", "b1"},
    {"lifeSteal", "l1"}, {"twoHanded", "t1"},   {"rarity", "r1"},       {"price", "p1"},
    {"knockback", "k1"}, {"name", "n1"},        {"consumable", "c4"},   {"common", "c5"},
    {"epic", "e1"},      {"effect", "e2"},      {"legendary", "y1"},    {"any equipment item", "y2"},
    {"weapon", "w1"},    {"range", "r2"},       {"Two Handed. ", "t2"}, {"type", "t3"},
    {"health", "h1"},    {"level", "v1"},
}};

// The order counts because a word just put in can form a new code with the character after it:
// "r11" becomes "rarity1", and the later "y1" pair then matches inside that.
const std::array<CloudWordTable::Pair, 30> CloudWordTable::DECOMPRESS_ORDER{{
    {"amount", "a1"},    {"attackSpeed", "a2"},  {"attackDamage", "a3"}, {"moveSpeed", "m1"},
    {"soulbound", "s1"}, {"spectral", "s2"},     {"critChance", "c1"},   {"critDamage", "c2"},
    {"charges", "c3"},   {"description", "d1"},  {"dungeon", "d2"},      {"bulletPattern", "b1"},
    {"lifeSteal", "l1"}, {"twoHanded", "t1"},    {"rarity", "r1"},       {"price", "p1"},
    {"knockback", "k1"}, {"name", "n1"},         {"consumable", "c4"},   {"common", "c5"},
    {"epic", "e1"},      {"legendary", "y1"},    {"effect", "e2"},       {"weapon", "w1"},
    {"range", "r2"},     {"Two Handed. ", "t2"}, {"type", "t3"},         {"any equipment item", "y2"},
    {"health", "h1"},    {"level", "v1"},
}};

// Ids that hold a code by chance come out garbled: "skill1" contains "l1", which turns into
// "lifeSteal" and gives "skillifeSteal". Each row turns one such result back.
const std::array<CloudWordTable::Repair, 6> CloudWordTable::REPAIRS{{
    {"skillifeSteal", "skill1"},
    {"healifeSteal00self", "heal100self"},
    {"basicharges", "basic3"},
    {"basicommon", "basic5"},
    {"blocknockback", "block1"},
    {"fastype", "fast3"},
}};

std::string CloudWordTable::replaceAll(const std::string& text, std::string_view from, std::string_view to) {
    // An empty `from` is found at every position and would never move `start` on, so the loop
    // would not end.
    if (from.empty()) return text;
    std::string result;
    result.reserve(text.size());
    std::size_t start = 0;
    for (std::size_t hit = text.find(from); hit != std::string::npos; hit = text.find(from, start)) {
        result.append(text, start, hit - start);
        result.append(to);
        // The search goes on in `text`, not in `result`, so a replacement is not searched again in
        // the same pass.
        start = hit + from.size();
    }
    result.append(text, start, std::string::npos);
    return result;
}

std::string CloudWordTable::compress(const std::string& text) {
    std::string result = text;
    for (const Pair& pair : COMPRESS_ORDER) result = replaceAll(result, pair.word, pair.code);
    return result;
}

std::string CloudWordTable::decompress(const std::string& text) {
    std::string result = text;
    for (const Pair& pair : DECOMPRESS_ORDER) result = replaceAll(result, pair.code, pair.word);
    for (const Repair& repair : REPAIRS) result = replaceAll(result, repair.garbled, repair.original);
    return result;
}

bool CloudWordTable::survives(const std::string& text) {
    return decompress(compress(text)) == text;
}

std::string CloudWordTable::shorten(const std::string& text) {
    // The text's own marks are doubled before any code is written, or the marks of the codes would
    // be doubled too. "~level" becomes "~~level" and then "~~~v1", which `expand` reads as a plain
    // mark followed by a code.
    std::string result = replaceAll(text, std::string_view(&MARK, 1), std::string(2, MARK));
    // No word holds a digit or MARK, so a later pass cannot match into a code already written.
    for (const Pair& pair : COMPRESS_ORDER)
        result = replaceAll(result, pair.word, MARK + std::string(pair.code));
    return result;
}

std::optional<std::string> CloudWordTable::expand(const std::string& text) {
    std::string result;
    result.reserve(text.size() * 2);
    for (std::size_t at = 0; at < text.size(); ++at) {
        if (text[at] != MARK) {
            result += text[at];
            continue;
        }
        if (at + 1 < text.size() && text[at + 1] == MARK) {
            result += MARK;
            ++at;
            continue;
        }
        // A code needs two characters after the mark; "~a" at the end of the text is refused.
        if (at + 2 >= text.size()) return std::nullopt;
        std::string_view code(text.data() + at + 1, 2);
        const Pair* found = nullptr;
        for (const Pair& pair : COMPRESS_ORDER)
            if (pair.code == code) found = &pair;
        if (!found) return std::nullopt;
        result += found->word;
        // Skips the code's two characters; the loop's own step passes the mark.
        at += 2;
    }
    return result;
}
