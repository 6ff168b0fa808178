#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/analytics/Analytics.h"

// The tracker behind a gate: while the player has not yet answered the consent question the
// gate is held and every page view and event waits in it, in order; agreeing sends them,
// opting out drops them. The uncaught-error report passes the gate at once. Owned by
// Platform in place of the tracker it wraps.
class AnalyticsGate : public Analytics {
public:
    explicit AnalyticsGate(std::unique_ptr<Analytics> tracker) : tracker(std::move(tracker)) {}

    void init(const std::string& property) override { tracker->init(property); }
    void pageView(const std::string& page) override {
        if (held)
            waiting.push_back({true, page, "", ""});
        else
            tracker->pageView(page);
    }
    void event(const std::string& category, const std::string& action, const std::string& label) override {
        if (held)
            waiting.push_back({false, category, action, label});
        else
            tracker->event(category, action, label);
    }
    // The uncaught-error report, sent whatever the gate.
    void report(const std::string& category, const std::string& action, const std::string& label) {
        tracker->event(category, action, label);
    }
    void hold() { held = true; }
    bool isHeld() const { return held; }
    std::size_t waitingCount() const { return waiting.size(); }
    // The player agreed: what waited goes out, in order, and the gate stays open.
    void release() {
        held = false;
        for (const Call& call : std::exchange(waiting, {})) {
            if (call.page)
                tracker->pageView(call.first);
            else
                tracker->event(call.first, call.second, call.third);
        }
    }
    // The player opted out: what waited is dropped.
    void drop() {
        held = false;
        waiting.clear();
    }

private:
    struct Call {
        bool page;
        std::string first, second, third;
    };
    std::unique_ptr<Analytics> tracker;
    bool held = false;
    std::vector<Call> waiting;
};
