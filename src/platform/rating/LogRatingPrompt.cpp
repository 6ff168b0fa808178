/*
 * Logs the rating calls and counts launches and events once create() has run.
 */
#include "platform/rating/LogRatingPrompt.h"

#include "platform/runtime/Log.h"

void LogRatingPrompt::create(const RatingSettings& settings) {
    // A second create() logs again but leaves both counters as they are.
    created = true;
    log.line("RATING: prompt \"" + settings.title + "\" for app " + settings.appId + " (" +
             std::to_string(settings.first) + ", " + std::to_string(settings.second) + ", " +
             std::to_string(settings.third) + ")");
}

void LogRatingPrompt::launched() {
    // Returns before the increment, so launches made before create() don't count later.
    if (!created) return;
    ++launches;
    log.line("RATING: launch " + std::to_string(launches));
}

void LogRatingPrompt::countEvent() {
    if (!created) return;
    ++events;
    log.line("RATING: event " + std::to_string(events));
}
