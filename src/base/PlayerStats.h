#pragma once

#include <array>
#include <map>
#include <nlohmann/json.hpp>
#include <string>

class Player;

// The player's 32 lifetime counters (one keyed map, saved whole) and the counters of the raid
// that runs, which the raid summary reads. Owned by Player.
class PlayerStats {
public:
    static constexpr const char* ITEMS_LOOTED = "itemsLooted";
    static constexpr const char* ENEMIES_KILLED = "enemiesKilled";
    static constexpr const char* HEROES_KILLED = "heroesKilled";
    static constexpr const char* MONSTERS_CAPTURED = "monstersCaptured";
    static constexpr const char* ASCENSION_LEVEL = "ascensionLevel";
    static constexpr const char* ASCENSION_WON = "ascensionWon";
    static constexpr const char* INVASIONS_WON = "invasionsWon";
    static constexpr const char* MAX_DAMAGE = "maxDamage";
    static constexpr const char* MAX_BILLION_DAMAGE = "maxBillionDamage";
    static constexpr const char* MAX_HEAL = "maxHeal";
    static constexpr const char* MAX_AVERAGE_DPS = "maxAverageDPS";
    static constexpr const char* MAX_AVERAGE_BILLION_DPS = "maxAverageBillionDPS";
    static constexpr const char* COMBINATIONS_CRAFTED = "combinationsCrafted";
    static constexpr const char* UNIQUE_COMBINATIONS_DISCOVERED = "uniqueCombinationsDiscovered";
    static constexpr const char* LUCKY_LAMPS = "luckyLamp";
    static constexpr const char* WARRIOR_LEVEL = "warriorLevel";
    static constexpr const char* HEALER_LEVEL = "healerLevel";
    static constexpr const char* ARCHER_LEVEL = "archerLevel";
    static constexpr const char* PALADIN_LEVEL = "paladinLevel";
    static constexpr const char* NECROMANCER_LEVEL = "necromancerLevel";
    static constexpr const char* ASSASSIN_LEVEL = "assassinLevel";
    static constexpr const char* BOSS1_DEFEATED = "boss1Defeated";
    static constexpr const char* BOSS2_DEFEATED = "boss2Defeated";
    static constexpr const char* BOSS3_DEFEATED = "boss3Defeated";
    static constexpr const char* BOSS4_DEFEATED = "boss4Defeated";
    static constexpr const char* BOSS5_DEFEATED = "boss5Defeated";
    static constexpr const char* BOSS6_DEFEATED = "boss6Defeated";
    static constexpr const char* ADS_WATCHED = "adsWatched";
    static constexpr const char* ADS_ABANDONED = "adsAbandoned";
    static constexpr const char* FLYER_USED = "flyerUsed";
    static constexpr const char* FLYER_USED_NO_ADS = "flyerUsedNoAds";
    static constexpr const char* GOD_HAND_LEVEL = "godHandLevel";
    // A hit or a record from here on is counted in billions.
    static constexpr double BILLION_FROM = 1'500'000'000;

    static constexpr std::array<const char*, 32> labelList{
        ITEMS_LOOTED,         ENEMIES_KILLED,
        HEROES_KILLED,        MONSTERS_CAPTURED,
        ASCENSION_LEVEL,      ASCENSION_WON,
        INVASIONS_WON,        MAX_DAMAGE,
        MAX_BILLION_DAMAGE,   MAX_HEAL,
        MAX_AVERAGE_DPS,      MAX_AVERAGE_BILLION_DPS,
        COMBINATIONS_CRAFTED, UNIQUE_COMBINATIONS_DISCOVERED,
        LUCKY_LAMPS,          WARRIOR_LEVEL,
        HEALER_LEVEL,         ARCHER_LEVEL,
        PALADIN_LEVEL,        NECROMANCER_LEVEL,
        ASSASSIN_LEVEL,       BOSS1_DEFEATED,
        BOSS2_DEFEATED,       BOSS3_DEFEATED,
        BOSS4_DEFEATED,       BOSS5_DEFEATED,
        BOSS6_DEFEATED,       ADS_WATCHED,
        ADS_ABANDONED,        FLYER_USED,
        FLYER_USED_NO_ADS,    GOD_HAND_LEVEL};

    Player* player;
    // Counter label to its number; every label of labelList is in it.
    std::map<std::string, double> map;
    // The raid that runs; not saved.
    double raidDuration = 0;
    int raidFloor = 1;
    double raidGold = 0;
    double raidItems = 0;
    double raidEnemies = 0;
    double raidExperience = 0;
    bool raidBossKilled = false;

    explicit PlayerStats(Player* player);
    void addValue(const std::string& label, double amount = 1) { map[label] += amount; }
    void setValue(const std::string& label, double value) { map[label] = value; }
    // Stores the value only when it exceeds the stored number.
    void setValueMax(const std::string& label, double value);
    // A single attack hit on the monster side: "maxDamage", or "maxBillionDamage" in billions.
    void recordHit(double damage);
    // A new record of the damage meter: "maxAverageDPS", or "maxAverageBillionDPS" in billions.
    void recordAverageDPS(double record);
    double value(const std::string& label) const;
    // A copy of the counters, for the save.
    nlohmann::json save() const;
    // The saved numbers over the defaults; anything else in the record is left out.
    void load(const nlohmann::json& saved);
    // Every counter 0, then resetRaid.
    void reset();
    void resetRaid();
    void update(double passedSeconds) { (void)passedSeconds; }
};
