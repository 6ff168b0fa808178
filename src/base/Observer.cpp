#include "base/Observer.h"

void Observer::addListener(GameEventListener* listener) {
    listenersList.push_back(listener);
}

void Observer::event(const std::string& type, const EventArgs* args) {
    if (muted) return;
    // By index: the list may only grow, and never during start-up's deliveries.
    for (std::size_t i = 0; i < listenersList.size(); ++i) {
        listenersList[i]->event(type, args);
    }
}

void Observer::event(const std::string& type, const EventArgs& args) {
    event(type, &args);
}
