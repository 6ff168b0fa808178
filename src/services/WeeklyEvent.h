#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

class Player;

// This week's event: its modifiers, raids and rewards. Owned by Player.
class WeeklyEvent {
public:
    Player* player;
    bool opened = false;
    int completedRaids = 0;
    // This week's modifiers (the first and the second); none until the event data is read.
    std::vector<std::string> modifiers;

    explicit WeeklyEvent(Player* player) : player(player) {}
    void open() { opened = true; }
    void close() { opened = false; }
    void completeRaid() { ++completedRaids; }
    bool hasModifier(const std::string& id) const {
        for (const std::string& modifier : modifiers)
            if (modifier == id) return true;
        return false;
    }
    void update() {}
    // The saved progress ("we"): [event id, completed raids, claimed rewards].
    nlohmann::json progress = nlohmann::json::array();
    nlohmann::json save() const { return progress; }
    void load(const nlohmann::json& saved) {
        if (saved.is_array()) progress = saved;
    }
};
