#pragma once

#include <string>
#include <vector>

#include "frame/GameEventListener.h"

class Player;

// The story's active quests, oldest first. The first listener of the event bus: an event
// completes the oldest active quest waiting for it, unless the party raids idly. Owned by
// Player.
class QuestManager : public GameEventListener {
public:
    struct Quest {
        std::string label;
        std::string completeEvent;
    };

    Player* player;
    std::vector<Quest> active;
    std::vector<std::string> completed;

    explicit QuestManager(Player* player) : player(player) {}
    bool isActive(const std::string& label) const;
    void event(const std::string& type, const EventArgs* args) override;
    // The active labels joined by "*" ("quests"), and back: each label becomes active again.
    std::string save() const;
    void load(const std::string& text);
};
