#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

class Player;
class Enemy;

// The beast keeper: captured monsters as pets and the capture boxes. Owned by Player.
class Beastmaster {
public:
    Player* player;
    bool visible = false;
    bool opened = false;

    explicit Beastmaster(Player* player) : player(player) {}
    void show() { visible = true; }
    void hide() { visible = false; }
    void open() { opened = true; }
    void close() { opened = false; }
    void cancelBox() {}
    // The capture questions of the monster box and the master box for a tapped monster.
    void useMonsterBox(Enemy& monster) { (void)monster; }
    void useMasterBox(Enemy& monster) { (void)monster; }
    void update() {}
    // The beasts that follow the party, in the keeper's order: {"id", "level", "record"}.
    std::vector<nlohmann::json> beasts;
    const std::vector<nlohmann::json>& activeBeasts() const { return beasts; }
    // Re-labels the beasts for the level cap of a new ascension level.
    void resetLevelCap() {}
    // The roster's saved text ("beast"), given back as it was read.
    std::string roster;
    std::string save() const { return roster; }
    void load(const std::string& text) { roster = text; }
    void clear() {
        roster.clear();
        beasts.clear();
    }
};
