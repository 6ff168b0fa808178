#pragma once

#include <nlohmann/json.hpp>

class Player;

// The arena: waves of monsters against one hero, with a leaderboard. Owned by Player.
class ArenaShowdown {
public:
    Player* player;
    bool opened = false;
    int endings = 0;

    explicit ArenaShowdown(Player* player) : player(player) {}
    void open() { opened = true; }
    // Restores what the arena run set aside.
    void endArena() { ++endings; }
    void waveCompleted() {}
    void update() {}

    // What the back end last told the arena: server time and the two boards.
    double serverTime = 0;
    int currentWave = 0;
    nlohmann::json topBoard;
    nlohmann::json aroundBoard;
    // Takes the server time; true when a change of day closed an arena run.
    bool setTime(double ms) {
        serverTime = ms;
        return false;
    }
    void setTopLeaderboard(const nlohmann::json& board) { topBoard = board; }
    void setAroundLeaderboard(const nlohmann::json& board) { aroundBoard = board; }
    // The saved state ("arena"): [wave, leaderboard version, day number].
    nlohmann::json progress = nlohmann::json::array();
    nlohmann::json save() const { return progress; }
    void load(const nlohmann::json& saved) {
        if (saved.is_array()) progress = saved;
    }
    void clear() { progress = nlohmann::json::array(); }
};
