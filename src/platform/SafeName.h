#pragma once

#include <string>

// Checks names that become parts of file paths (storage records, sound names), so that
// no name coming from data or from the game can reach outside its folder.
class SafeName {
public:
    // True for 1 to 64 characters of letters, digits, '_' and '-' only.
    static bool isPlain(const std::string& name);
    // The name with control characters replaced and cut to a readable length, for log lines.
    static std::string printable(const std::string& text, size_t maxLength = 200);
};
