#pragma once

#include <functional>
#include <string>
#include <vector>

// The app runtime: life-cycle events (activate, deactivate, invoke, exiting), keep-awake,
// the system text and the garbage-collection hint. The engine's input pump reports window
// focus and the window's close here; Main and Game listen. Owned by Platform.
class AppRuntime {
public:
    using Listener = std::function<void()>;

    // osName is the first word of the system text, model its last (a setting, so that a
    // notched phone's safe area can be tried on the desktop); an empty model is left out.
    AppRuntime(std::string osName, std::string model);
    virtual ~AppRuntime() = default;

    void onActivate(Listener listener) { activateListeners.push_back(std::move(listener)); }
    void onDeactivate(Listener listener) { deactivateListeners.push_back(std::move(listener)); }
    void onInvoke(Listener listener) { invokeListeners.push_back(std::move(listener)); }
    void onExiting(Listener listener) { exitingListeners.push_back(std::move(listener)); }

    // From the input pump: the window gained or lost the focus. Repeats are ignored.
    void reportActivate();
    void reportDeactivate();
    // The app was launched or brought forward.
    void reportInvoke();
    // The app is to end (window closed, or the game quits): the exiting listeners run once,
    // then exitRequested() turns true and the frame loop stops.
    void exit();
    bool exitRequested() const { return exiting; }
    bool isActive() const { return active; }

    virtual void keepAwake(bool on) = 0;
    // "<os> <model>", for example "Linux iPhone10,3".
    const std::string& systemText() const { return text; }
    // A hint that now is a good moment to collect garbage; there is nothing to collect.
    void collectGarbage() {}

private:
    static void run(const std::vector<Listener>& listeners);
    std::vector<Listener> activateListeners, deactivateListeners, invokeListeners, exitingListeners;
    std::string text;
    bool active = true;
    bool exiting = false;
};
