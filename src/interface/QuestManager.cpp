#include "interface/QuestManager.h"

#include <algorithm>

#include "player/Player.h"

bool QuestManager::isActive(const std::string& label) const {
    return std::any_of(active.begin(), active.end(), [&label](const Quest& q) { return q.label == label; });
}

void QuestManager::event(const std::string& type, const EventArgs* args) {
    (void)args;
    if (player->isIdle) return;
    auto it = std::find_if(active.begin(), active.end(),
                           [&type](const Quest& q) { return q.completeEvent == type; });
    if (it == active.end()) return;
    completed.push_back(it->label);
    active.erase(it);
}
