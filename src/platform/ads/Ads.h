#pragma once

#include <string>

#include "platform/CallbackQueue.h"
#include "platform/ads/AdsListener.h"

// The advertising service's rewarded videos. Its reports reach the listener only from
// poll(), on the game thread between frames. Owned by Platform.
class Ads {
public:
    virtual ~Ads() = default;
    // Starts the service with the game's application key (a setting of the game).
    virtual void start(const std::string& appKey) = 0;
    virtual bool isRewardedVideoAvailable() const = 0;
    virtual void showRewardedVideo() = 0;
    // The app went to the background / came back.
    virtual void pause() = 0;
    virtual void resume() = 0;

    void setListener(AdsListener newListener) { listener = std::move(newListener); }
    void poll() { queue.deliver(); }

protected:
    void postAvailability(bool available);
    void postOpened();
    void postStarted();
    void postEnded();
    void postClosed();
    void postRewarded();
    void postShowFailed(const std::string& payload);

private:
    void post(std::function<void()> AdsListener::*field);
    AdsListener listener;
    CallbackQueue queue;
};
