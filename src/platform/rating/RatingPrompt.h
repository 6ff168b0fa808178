#pragma once

#include "platform/rating/RatingSettings.h"

// Asks the player to rate the app after launches and counted events. Calls made before
// create() are skipped, as on a device without a prompt.
class RatingPrompt {
public:
    virtual ~RatingPrompt() = default;
    virtual void create(const RatingSettings& settings) = 0;
    virtual void launched() = 0;
    virtual void countEvent() = 0;
};
