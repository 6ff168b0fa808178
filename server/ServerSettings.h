#pragma once

#include <cstddef>
#include <string>

// How a BackendServer runs: taken from the command line by the server's main, or set by tests.
struct ServerSettings {
    std::string host = "0.0.0.0";
    // 0: any free port (tests).
    int port = 8420;
    // A libpq connection text or URI.
    std::string database;
    // HTTPS when both are given.
    std::string certFile;
    std::string keyFile;
    size_t connections = 32;
    // A kept-alive connection holds a thread while its player is idle (up to 1 s).
    size_t threads = 512;
    // Per account, and logins per address.
    double callsPerSecond = 20;
    double callBurst = 60;
    double loginsPerMinute = 10;
    size_t maxBodyBytes = size_t{1} << 20;
};
