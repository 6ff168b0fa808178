#pragma once

#include <string>

// The SHA-256 digest of a text, as 64 lower-case hexadecimal digits. Used to keep login ids
// in the embedded back end's store only as digests.
class Sha256 {
public:
    static std::string hex(const std::string& data);
};
