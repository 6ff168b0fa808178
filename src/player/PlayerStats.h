/*
 * Stores open-ended counters by label next to fixed fields for the current raid; resetRaid()
 * clears those fields and leaves the labelled values alone.
 */
#pragma once

#include <map>
#include <string>

class Player;

// The player's lifetime counters and the counters of the raid that runs. Owned by Player.
class PlayerStats {
public:
    static constexpr const char* ASCENSION_WON = "ascensionWon";
    static constexpr const char* FLYER_USED_NO_ADS = "flyerUsedNoAds";

    Player* player;
    std::map<std::string, double> values;
    int raidFloor = 0;
    int raidDuration = 0;
    bool raidBossKilled = false;
    double raidGold = 0;
    int raidItems = 0;
    int raidEnemies = 0;
    double raidExperience = 0;

    explicit PlayerStats(Player* player) : player(player) {}
    // A label needs no registration: its first use creates it at 0, so a first call with the
    // default amount leaves 1.
    void addValue(const std::string& label, double amount = 1) { values[label] += amount; }
    void setValue(const std::string& label, double value) { values[label] = value; }
    void setValueMax(const std::string& label, double value);
    void resetRaid();
    void update();
};
