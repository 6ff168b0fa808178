#pragma once

#include "platform/rating/RatingPrompt.h"

class Log;

// The desktop has no rating prompt: this one writes what it was told to the log.
class LogRatingPrompt : public RatingPrompt {
public:
    explicit LogRatingPrompt(Log& log) : log(log) {}
    void create(const RatingSettings& settings) override;
    void launched() override;
    void countEvent() override;

    bool created = false;
    int launches = 0;
    int events = 0;

private:
    Log& log;
};
