#pragma once

#include <string>

// Random hexadecimal ids (device ids, account and character ids) from the system's
// random device.
class RandomId {
public:
    static std::string hex(int digits, bool upperCase = false);
};
