/*
 * Refills a key's bucket for the time since its last call, then takes one token if a whole one is
 * there, all under one mutex.
 */
#include "RateLimiter.h"

#include <algorithm>

bool RateLimiter::take(const std::string& key, int64_t nowMs) {
    std::lock_guard<std::mutex> hold(guard);
    if (buckets.size() >= MAX_KEYS) forgetFull(nowMs);
    auto [it, made] = buckets.try_emplace(key, Bucket{burst, nowMs});
    Bucket& bucket = it->second;
    double elapsed = std::max<int64_t>(0, nowMs - bucket.filled) / 1000.0;
    // At 20 per second with a burst of 60, an empty bucket holds 5 tokens after 250 ms.
    bucket.tokens = std::min(burst, bucket.tokens + elapsed * perSecond);
    bucket.filled = nowMs;
    if (bucket.tokens < 1.0) return false;
    bucket.tokens -= 1.0;
    return true;
}

void RateLimiter::forgetFull(int64_t nowMs) {
    // A bucket that has filled up again is the same as none.
    std::erase_if(buckets, [&](const auto& entry) {
        const Bucket& b = entry.second;
        return b.tokens + std::max<int64_t>(0, nowMs - b.filled) / 1000.0 * perSecond >= burst;
    });
}
