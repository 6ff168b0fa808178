#pragma once

#include <cstdint>
#include <map>
#include <mutex>
#include <string>

// Token buckets by key (an account, an address), kept by one server process: each holds
// up to `burst` calls and fills at `perSecond`. Losing them (a restart) only forgives.
class RateLimiter {
public:
    static constexpr size_t MAX_KEYS = 200'000;

    RateLimiter(double perSecond, double burst) : perSecond(perSecond), burst(burst) {}
    // Takes one call from the key's bucket: false when it is empty.
    bool take(const std::string& key, int64_t nowMs);

private:
    struct Bucket {
        double tokens;
        int64_t filled;
    };
    void forgetFull(int64_t nowMs);
    double perSecond;
    double burst;
    std::mutex guard;
    std::map<std::string, Bucket> buckets;
};
