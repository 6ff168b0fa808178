#pragma once

#include <nlohmann/json.hpp>
#include <string>

class Actor;

// The fighting numbers of one actor, keyed by the same names as the data rows, the item
// records and the stat displays, so a row or an item can be poured in key by key. Loaded
// from a row when the actor is built, grown per level, raised by equipment and, for
// monsters, scaled by the player's ascension level. Owned by its Actor (`actor` may be
// null for a detached set, which then scales for nobody).
class ActorStats {
public:
    static constexpr const char* INTELLIGENCE = "intelligence";
    static constexpr const char* HEALTH = "health";
    static constexpr const char* MOVE_SPEED = "moveSpeed";
    static constexpr const char* ATTACK_DAMAGE = "attackDamage";
    static constexpr const char* ATTACK_SPEED = "attackSpeed";
    static constexpr const char* CRIT_CHANCE = "critChance";
    static constexpr const char* CRIT_DAMAGE = "critDamage";
    static constexpr const char* LIFE_STEAL = "lifeSteal";
    static constexpr const char* KNOCKBACK = "knockback";
    static constexpr const char* BULLET = "bullet";
    static constexpr const char* BULLET_PATTERN = "bulletPattern";
    static constexpr const char* RANGE = "range";
    static constexpr const char* HEALTH_GROWTH = "healthGrowth";
    static constexpr const char* ATTACK_DAMAGE_GROWTH = "attackDamageGrowth";
    static constexpr const char* CRIT_CHANCE_GROWTH = "critChanceGrowth";
    static constexpr const char* CRIT_DAMAGE_GROWTH = "critDamageGrowth";
    static constexpr const char* LIFE_STEAL_GROWTH = "lifeStealGrowth";
    static constexpr const char* MOVE_SPEED_GROWTH = "moveSpeedGrowth";

    static constexpr double MIN_MOVE_SPEED = 0.25;
    static constexpr double MAX_MOVE_SPEED = 15;
    static constexpr double MIN_ATTACK_SPEED = 0.25;
    static constexpr double MAX_ATTACK_SPEED = 8;
    static constexpr double MAX_CRIT_CHANCE = 100;
    // The longest pause any speed can ask for: one minute of frames.
    static constexpr int MAX_PAUSE = 3600;

    Actor* actor;
    double health = 0;
    double moveSpeed = 0;
    double attackDamage = 0;
    double attackSpeed = 0;
    double critChance = 0;
    double critDamage = 0;
    double lifeSteal = 0;
    int knockback = 0;
    int range = 0;
    // Picture name of the ranged attack; empty for none.
    std::string bullet;
    // Id of the ranged attack's pattern; empty for none (the actor then fights in melee).
    std::string bulletPattern;
    double intelligence = 0;
    double healthGrowth = 0;
    double attackDamageGrowth = 0;
    double critChanceGrowth = 0;
    double critDamageGrowth = 0;
    double lifeStealGrowth = 0;
    double moveSpeedGrowth = 0;

    explicit ActorStats(Actor* actor = nullptr);
    // With a row, loads it at once.
    ActorStats(Actor* actor, const nlohmann::json& row);

    // Replaces the stats by a row's: reset, every key set, ascension scaling for monsters, caps.
    void loadData(const nlohmann::json& row);
    // Adds an equipped item record's numbers; "bullet" only from a weapon. Then caps.
    void addData(const nlohmann::json& record);
    // Adds to one stat (replaces "bullet" and "bulletPattern"); growth and unknown keys are
    // ignored. No cap.
    void add(const std::string& key, const nlohmann::json& amount = 1);
    // Sets one stat or growth key; whole-number stats drop the fraction. No cap.
    void setTo(const std::string& key, const nlohmann::json& value);
    // Adds growth times levels to the six growing stats, then caps.
    void levelUp(int levels = 1);
    // Clamps the speeds and the crit chance, rounds the attack damage half up.
    void cap();
    // Scales attack damage and health by the owner's player's ascension level.
    void setResetScale();
    // Zeroes every stat but intelligence and the growths; no bullet, no pattern.
    void resetData();

    // The ascension scaling of attack damage and health at level R, before any rounding.
    static void scaleForAscension(double& attackDamage, double& health, int ascension);
    // A speed fit to divide by: itself when above 0, else the lowest capped speed.
    static double positiveSpeed(double speed);
    // A pause in frames bounded to least .. MAX_PAUSE, fraction dropped (NaN gives least).
    static int boundedPause(double frames, int least = 1);
    bool ranged() const { return !bullet.empty() && !bulletPattern.empty(); }

private:
    double* realField(const std::string& key);
    double* growthField(const std::string& key);
    int* wholeField(const std::string& key);
    bool ascensionScaled() const;
    int ascensionLevel() const;
};
