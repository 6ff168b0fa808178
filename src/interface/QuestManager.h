#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "base/GameEventListener.h"

class Player;
class QuestManager;

// One active quest: a wait for one game event, read from its row of the quests table. When
// the event comes it opens its completion line and leaves the list. Owned by its
// QuestManager.
class Quest {
public:
    QuestManager* manager;
    // The quest's row of the quests table (the table lives for the run).
    const nlohmann::json* data;

    Quest(QuestManager* manager, const nlohmann::json* data) : manager(manager), data(data) {}
    std::string label() const;
    std::string completeEvent() const;
    // Logs the completion, shows its line (if the row names one) and leaves the list.
    void complete();
};

// The story's active quests, oldest first. The first listener of the event bus: an event
// completes the oldest active quest waiting for it, unless the party raids idly. Saved as the
// labels joined by "*". Owned by Player.
class QuestManager : public GameEventListener {
public:
    static constexpr const char* SEPARATOR = "*";

    Player* player;
    std::vector<Quest> activeList;

    // A new game: the quest "start" waits for the first arrival in the keep.
    explicit QuestManager(Player* player);
    bool isActive(const std::string& label) const;
    // Activates the quest unless it is active already or the quests table lacks it.
    void add(const std::string& label);
    // Leaves the list without completing (the quest's own completion does this).
    void remove(const std::string& label);
    void event(const std::string& type, const EventArgs* args) override;
    std::string save() const;
    // Replaces the list by the saved labels ("" counts as "ended"); the dialogue's current
    // line becomes "loaded", so an interrupted chain does not resume.
    void load(const std::string& text);
};
