#pragma once

#include <cstdint>
#include <string>

// Remembers, in a small file of the save folder, the version of the data that last passed
// the whole-data check: a hash of the bytes of the main file and of every table. A start
// on the same files skips the check; any changed, added or replaced table gives another
// version and is checked again. Only a clean result is remembered.
class DataCheckCache {
public:
    static constexpr const char* FILE_NAME = "data-checked";

    explicit DataCheckCache(std::string file);

    // The version of the data in `dataFolder` (the files Embed reads, in its order).
    static uint64_t versionOf(const std::string& dataFolder);
    // Whether that version passed the check before.
    bool passed(uint64_t version) const;
    void remember(uint64_t version) const;

private:
    std::string file;
};
