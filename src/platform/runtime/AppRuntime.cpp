/*
 * Tracks whether the app is active or exiting and runs the matching listeners in the order they
 * were added.
 */
#include "platform/runtime/AppRuntime.h"

AppRuntime::AppRuntime(std::string osName, std::string model) : text(std::move(osName)) {
    if (!model.empty()) text += " " + model;
}

void AppRuntime::reportActivate() {
    if (active) return;
    // Set before the listeners run, so they see the new state from isActive().
    active = true;
    run(activateListeners);
}

void AppRuntime::reportDeactivate() {
    if (!active) return;
    active = false;
    run(deactivateListeners);
}

void AppRuntime::reportInvoke() {
    run(invokeListeners);
}

void AppRuntime::exit() {
    if (exiting) return;
    run(exitingListeners);
    exiting = true;
}

void AppRuntime::run(const std::vector<Listener>& listeners) {
    for (size_t i = 0; i < listeners.size(); ++i) listeners[i]();
}
