#pragma once

#include "platform/ads/Ads.h"

// The advertising service of headless runs and tests: the test says what the service
// reports, and each report reaches the listener at the next poll().
class ScriptedAds : public Ads {
public:
    void start(const std::string& appKey) override { startedWith = appKey; }
    bool isRewardedVideoAvailable() const override { return available; }
    void showRewardedVideo() override { ++showRequests; }
    void pause() override { paused = true; }
    void resume() override { paused = false; }

    // Changes the availability and reports the change.
    void setAvailable(bool value);
    void triggerOpened() { postOpened(); }
    void triggerStarted() { postStarted(); }
    void triggerEnded() { postEnded(); }
    void triggerClosed() { postClosed(); }
    void triggerReward() { postRewarded(); }
    void triggerFailure(const std::string& payload) { postShowFailed(payload); }

    std::string startedWith;
    int showRequests = 0;
    bool paused = false;

private:
    bool available = false;
};
