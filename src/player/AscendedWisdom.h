#pragma once

#include <map>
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
};
