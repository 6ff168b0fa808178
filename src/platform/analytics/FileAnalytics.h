#pragma once

#include <string>

#include "platform/analytics/Analytics.h"

class Clock;
class Log;

// Appends each page view and event as one JSON line to analytics.log in the save folder:
// {"time":ms,"type":"pageView","property":..,"page":..} or
// {"time":ms,"type":"event","property":..,"category":..,"action":..,"label":..}.
class FileAnalytics : public Analytics {
public:
    FileAnalytics(const std::string& filePath, const Clock& clock, Log& log);
    void init(const std::string& property) override;
    void pageView(const std::string& page) override;
    void event(const std::string& category, const std::string& action, const std::string& label) override;

private:
    void append(const std::string& line);
    std::string filePath;
    const Clock& clock;
    Log& log;
    std::string property;
    bool failed = false;
};
