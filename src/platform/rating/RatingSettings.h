#pragma once

#include <string>

// What the rating prompt is created with; the three numbers are passed on unchanged.
struct RatingSettings {
    std::string appId;
    std::string title;
    std::string message;
    std::string rateButton;
    std::string laterButton;
    std::string neverButton;
    int first = 0;
    int second = 0;
    int third = 0;
};
