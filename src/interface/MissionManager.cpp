#include "interface/MissionManager.h"

#include "frame/Director.h"
#include "frame/Observer.h"

MissionManager::MissionManager(Director* director) : director(director) {
    director->observer->addListener(this);
}

void MissionManager::event(const std::string& type, const EventArgs* args) {
    (void)args;
    if (director->state == Director::STATE_MENU) return;
    heard.push_back(type);
}
