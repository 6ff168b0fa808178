/*
 * Reduces the data files to one 64-bit hash and keeps the accepted one as hex text in a small
 * file. The value from `versionOf` goes to `passed` before a check and to `remember` after a clean
 * one.
 */
#include "base/DataCheckCache.h"

#include <fstream>
#include <iterator>
#include <sstream>

#include "base/Embed.h"

namespace {

// The start value and multiplier of 64-bit FNV-1a. Changing either gives the same data another
// version, so it is checked again.
constexpr uint64_t FNV_OFFSET = 14695981039346656037ull;
constexpr uint64_t FNV_PRIME = 1099511628211ull;

// Folds the file's bytes and its length into the hash; a missing file folds in nothing
// but a marker, so it differs from an empty one.
void fold(uint64_t& hash, const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        hash = (hash ^ 0xFFu) * FNV_PRIME;
        return;
    }
    uint64_t length = 0;
    for (std::istreambuf_iterator<char> it(in), end; it != end; ++it, ++length)
        hash = (hash ^ static_cast<unsigned char>(*it)) * FNV_PRIME;
    // The length marks where a file ends: without it, "ab" then "c" would hash like "a" then "bc".
    for (int shift = 0; shift < 64; shift += 8) hash = (hash ^ ((length >> shift) & 0xFFu)) * FNV_PRIME;
}

std::string hex(uint64_t value) {
    std::ostringstream text;
    text << std::hex << value;
    return text.str();
}

}  // namespace

DataCheckCache::DataCheckCache(std::string path) : file(std::move(path)) {}

uint64_t DataCheckCache::versionOf(const std::string& dataFolder) {
    uint64_t hash = FNV_OFFSET;
    fold(hash, Embed::filePath(dataFolder, Embed::MAIN_FILE));
    for (const char* name : Embed::TABLE_NAMES) fold(hash, Embed::filePath(dataFolder, name));
    return hash;
}

bool DataCheckCache::passed(uint64_t version) const {
    std::ifstream in(file);
    std::string stored;
    // An absent or empty file fails the read and counts as not passed.
    return in >> stored && stored == hex(version);
}

void DataCheckCache::remember(uint64_t version) const {
    std::ofstream(file, std::ios::trunc) << hex(version) << "\n";
}
