/*
 * Turns each report into a queued closure that reads the listener's field when the queue delivers
 * it, not when the report is made. A listener set between the two therefore hears the report, and
 * an empty field is skipped.
 */
#include "platform/ads/Ads.h"

// The pointer to member lets one body serve the five callbacks that take no argument.
void Ads::post(std::function<void()> AdsListener::*field) {
    queue.post([this, field] {
        if (listener.*field) (listener.*field)();
    });
}

void Ads::postAvailability(bool available) {
    queue.post([this, available] {
        if (listener.availabilityChanged) listener.availabilityChanged(available);
    });
}

void Ads::postOpened() {
    post(&AdsListener::opened);
}
void Ads::postStarted() {
    post(&AdsListener::started);
}
void Ads::postEnded() {
    post(&AdsListener::ended);
}
void Ads::postClosed() {
    post(&AdsListener::closed);
}
void Ads::postRewarded() {
    post(&AdsListener::rewarded);
}

void Ads::postShowFailed(const std::string& payload) {
    // The payload is captured by copy because the caller's string may be gone by the time of
    // delivery.
    queue.post([this, payload] {
        if (listener.showFailed) listener.showFailed(payload);
    });
}
