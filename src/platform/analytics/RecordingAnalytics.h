/*
 * Appends page views and events to one list in call order and keeps the latest property, both
 * public so that a test can compare them directly.
 */
#pragma once

#include <string>
#include <vector>

#include "platform/analytics/Analytics.h"

// Test tracker: keeps every call in memory.
class RecordingAnalytics : public Analytics {
public:
    struct Entry {
        std::string type;  // "pageView" or "event"
        // Fields that a call does not have stay empty: page for an event, the other three for a
        // page view.
        std::string page, category, action, label;
        // Compares all five strings, so an expected entry must leave its unused fields empty too.
        bool operator==(const Entry&) const = default;
    };

    void init(const std::string& property) override { this->property = property; }
    void pageView(const std::string& page) override { entries.push_back({"pageView", page, "", "", ""}); }
    void event(const std::string& category, const std::string& action, const std::string& label) override {
        entries.push_back({"event", "", category, action, label});
    }

    std::string property;
    std::vector<Entry> entries;
};
