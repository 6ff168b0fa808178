#pragma once

#include <string>

// Opens a web address in the player's browser (licence, privacy, credits, store and
// cross-promotion links). Only http and https addresses are ever opened.
class Browser {
public:
    virtual ~Browser() = default;
    // Opens the address; false when it is refused (not a plain http or https address) or
    // the browser could not be started. A refusal is logged.
    virtual bool open(const std::string& address) = 0;

    // True for "http://" or "https://" (any case) followed by a host, with no spaces or
    // control characters and at most 2048 characters in all.
    static bool isWebAddress(const std::string& address);
};
