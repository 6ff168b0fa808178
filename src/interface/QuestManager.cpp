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

std::string QuestManager::save() const {
    std::string text;
    for (const Quest& quest : active) text += (text.empty() ? "" : "*") + quest.label;
    return text;
}

void QuestManager::load(const std::string& text) {
    active.clear();
    std::size_t start = 0;
    while (start <= text.size()) {
        std::size_t end = std::min(text.find('*', start), text.size());
        if (end > start) active.push_back({text.substr(start, end - start), ""});
        start = end + 1;
    }
}
