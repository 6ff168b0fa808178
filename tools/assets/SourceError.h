#pragma once

#include <stdexcept>
#include <string>

namespace assettool {

// A fault in one of the text sources, reported as "file:line: message" so the build log points at it.
class SourceError : public std::runtime_error {
public:
    SourceError(const std::string& file, int line, const std::string& message)
        : std::runtime_error(file + ":" + std::to_string(line) + ": " + message) {}
};

}  // namespace assettool
