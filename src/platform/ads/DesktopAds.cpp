/*
 * Logs the start without using the key, and answers each video request with the same fixed
 * failure, queued like any other report.
 */
#include "platform/ads/DesktopAds.h"

#include "platform/runtime/Log.h"

void DesktopAds::start(const std::string&) {
    log.line("ADS: no advertising service on this platform");
}

void DesktopAds::showRewardedVideo() {
    postShowFailed(NOT_AVAILABLE);
}
