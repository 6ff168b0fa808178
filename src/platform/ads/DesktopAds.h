#pragma once

#include "platform/ads/Ads.h"

class Log;

// The desktop has no advertising service: no video is ever available, and asking for one
// answers with a show failure.
class DesktopAds : public Ads {
public:
    explicit DesktopAds(Log& log) : log(log) {}
    void start(const std::string& appKey) override;
    bool isRewardedVideoAvailable() const override { return false; }
    void showRewardedVideo() override;
    void pause() override {}
    void resume() override {}

    static constexpr const char* NOT_AVAILABLE =
        R"({"error_code":-1,"error_description":"rewarded videos are not available on this platform"})";

private:
    Log& log;
};
