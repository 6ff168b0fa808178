/*
 * Stores the new value before queuing the report, so isRewardedVideoAvailable() already agrees
 * with it when the listener is called.
 */
#include "platform/ads/ScriptedAds.h"

void ScriptedAds::setAvailable(bool value) {
    available = value;
    postAvailability(value);
}
