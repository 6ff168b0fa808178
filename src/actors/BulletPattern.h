#pragma once

#include <nlohmann/json.hpp>
#include <string>

class Random;

// The shape of a volley: one row of the bulletPatterns table (life, speed, fan size and
// angle, movement kind, piercing, phasing, child volleys, the effect a hit casts), read
// into plain fields once per launch. Each projectile holds its own copy, so nothing it
// flies by changes when the table or another projectile does.
class BulletPattern {
public:
    // The twenty ways a projectile moves; any other name flies as Straight.
    enum class Movement {
        Straight,
        Bounce,
        Sine,
        Slows,
        Spin,
        Orbital,
        Orbital2,
        Manticore,
        Moonrod,
        Mechalich,
        Twisted,
        Dragon,
        Vampire,
        HeavenSword,
        Nymph,
        Archangel,
        Phoenix,
        Screamer,
        Sprinkler,
        Thor,
    };
    static constexpr int DEFAULT_DURATION = 90;
    static constexpr double DEFAULT_VELOCITY = 6;
    static constexpr int MAX_SPREAD = 64;

    std::string id;
    int duration = DEFAULT_DURATION;
    double velocityMin = DEFAULT_VELOCITY;
    double velocityMax = DEFAULT_VELOCITY;
    int spread = 1;
    double spreadAngleMin = 0;
    double spreadAngleMax = 0;
    Movement movement = Movement::Straight;
    bool pierces = false;
    bool phases = false;
    // The child pattern's id, empty without child volleys.
    std::string spawns;
    int spawnCooldown = 0;
    std::string spawnTexture;
    // The effects-table row a hit casts instead of hurting; empty for a plain hit.
    std::string effect;

    BulletPattern() = default;
    explicit BulletPattern(const nlohmann::json& row) { load(row); }
    // Takes the row's values; missing or broken values keep the plain defaults.
    void load(const nlohmann::json& row);

    // The speed of one projectile: the value, or a draw between the two bounds.
    double drawVelocity(Random& random) const;
    // The angle between neighbours of a fan, drawn per projectile when it is a range.
    double drawSpreadAngle(Random& random) const;
    bool hasSpawns() const { return !spawns.empty(); }
    // A bouncing kind turns back at walls; the others end there.
    bool bounces() const {
        return movement == Movement::Bounce || movement == Movement::Sine || movement == Movement::Slows;
    }

    static Movement movementOf(const std::string& name);
};
