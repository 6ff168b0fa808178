#pragma once

#include <stdexcept>
#include <string>

// Thrown when a picture, atlas or font file is missing or malformed; the
// message names the file and what is wrong with it.
class AssetError : public std::runtime_error {
public:
    explicit AssetError(const std::string& message) : std::runtime_error(message) {}
};
