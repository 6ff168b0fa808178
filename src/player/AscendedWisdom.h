#pragma once

#include <map>
#include <nlohmann/json.hpp>
#include <string>

class Player;

// The percentage bonuses the party earns from Heaven's deepest floor. Owned by Player.
class AscendedWisdom {
public:
    Player* player;
    std::map<std::string, double> wisdom;
    int record = 0;
    bool opened = false;

    explicit AscendedWisdom(Player* player) : player(player) {}
    void close() { opened = false; }
    // The record floor of Heaven goes back to 0 (an ascension), saved values included.
    void resetRecord() { record = 0; }
    void update() {}
    // The saved values ("aw"): each wisdom key with its number.
    nlohmann::json save() const { return wisdom; }
    void load(const nlohmann::json& saved) {
        if (!saved.is_object()) return;
        for (auto& [key, value] : saved.items())
            if (value.is_number()) wisdom[key] = value.get<double>();
    }
    // The text form a cloud record carries ("awString"), kept as read.
    std::string loadedString;
    void loadString(const std::string& text) { loadedString = text; }
    void clear() {
        wisdom.clear();
        record = 0;
    }
};
