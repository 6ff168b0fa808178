/*
 * Sends events through an observer to listeners that note what they hear, to pin down delivery
 * order, nesting and how arguments are passed. Listeners are registered by address and the
 * recorders of one test write to one log, so the log shows the order across listeners.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "base/Observer.h"

namespace {

// Records what it hears into a shared log and can send an event of its own on one type.
struct Recorder : GameEventListener {
    std::string name;
    // Borrowed from the test, so it has to outlive the recorder.
    std::vector<std::string>* log;
    std::function<void(const std::string&)> onEvent;

    Recorder(std::string name, std::vector<std::string>* log) : name(std::move(name)), log(log) {}
    void event(const std::string& type, const EventArgs* args) override {
        // The entry is written before onEvent runs, so an event sent from there shows up after the
        // one that caused it.
        log->push_back(name + ":" + type + (args ? "+args" : ""));
        if (onEvent) onEvent(type);
    }
};

}  // namespace

TEST(Observer, deliversToListenersInTheOrderAdded) {
    std::vector<std::string> log;
    Observer observer;
    Recorder quest("quest", &log), mission("mission", &log);
    observer.addListener(&quest);
    observer.addListener(&mission);
    observer.event(Observer::EVENT_HUB);
    EventArgs args{7};
    observer.event(Observer::EVENT_ASCEND, args);
    EXPECT_EQ(log, (std::vector<std::string>{"quest:hub", "mission:hub", "quest:ascend+args",
                                             "mission:ascend+args"}));
}

TEST(Observer, nestedEventIsDeliveredInFullBeforeTheOuterGoesOn) {
    std::vector<std::string> log;
    Observer observer;
    Recorder quest("quest", &log), mission("mission", &log);
    observer.addListener(&quest);
    observer.addListener(&mission);
    // The check on the type stops the recursion: quest hears "inner" as well and would otherwise
    // send it again without end.
    quest.onEvent = [&observer](const std::string& type) {
        if (type == "outer") observer.event("inner");
    };
    observer.event("outer");
    EXPECT_EQ(log,
              (std::vector<std::string>{"quest:outer", "quest:inner", "mission:inner", "mission:outer"}));
}

TEST(Observer, everyListenerGetsTheSameArgumentList) {
    struct Keeper : GameEventListener {
        const EventArgs* seen = nullptr;
        void event(const std::string&, const EventArgs* args) override { seen = args; }
    } first, second;
    Observer observer;
    observer.addListener(&first);
    observer.addListener(&second);
    EventArgs args{std::string("rat")};
    observer.event(Observer::EVENT_DEFEAT_ENEMY, args);
    // Both listeners must see the caller's own object and not a copy, so a kept pointer is good
    // only while args lives.
    EXPECT_EQ(first.seen, &args);
    EXPECT_EQ(second.seen, &args);
}
