/*
 * Reads a bulletPatterns row into plain fields and later draws a projectile's speed and fan angle
 * from them. `load` passes the values through small readers that check type and range, so a wrong
 * type falls back to a default and an extreme number is clamped. The draws then work on those
 * fields and leave the JSON alone.
 */
#include "actors/BulletPattern.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string_view>
#include <utility>

#include "base/Random.h"

namespace {

using Movement = BulletPattern::Movement;

constexpr std::array<std::pair<std::string_view, Movement>, 20> MOVEMENTS{{
    {"straight", Movement::Straight},   {"bounce", Movement::Bounce},
    {"sine", Movement::Sine},           {"slows", Movement::Slows},
    {"spin", Movement::Spin},           {"orbital", Movement::Orbital},
    {"orbital2", Movement::Orbital2},   {"manticore", Movement::Manticore},
    {"moonrod", Movement::Moonrod},     {"mechalich", Movement::Mechalich},
    {"twisted", Movement::Twisted},     {"dragon", Movement::Dragon},
    {"vampire", Movement::Vampire},     {"heavenSword", Movement::HeavenSword},
    {"nymph", Movement::Nymph},         {"archangel", Movement::Archangel},
    {"phoenix", Movement::Phoenix},     {"screamer", Movement::Screamer},
    {"sprinkler", Movement::Sprinkler}, {"thor", Movement::Thor},
}};

constexpr double MAX_SPEED = 100;
constexpr double MAX_ANGLE = 7;
constexpr int MAX_FRAMES = 100000;

// The bound works in both directions: with a bound of 100, a value of -250 becomes -100 and -3
// stays as it is.
double finite(const nlohmann::json& value, double fallback, double bound) {
    if (!value.is_number()) return fallback;
    double number = value.get<double>();
    return std::isfinite(number) ? std::clamp(number, -bound, bound) : fallback;
}

// A real or a list of two reals, as a pair of bounds.
std::pair<double, double> range(const nlohmann::json& row, const char* key, double fallback, double bound) {
    auto it = row.find(key);
    if (it == row.end()) return {fallback, fallback};
    // A velocity of [4, 500] gives the bounds 4 and 100. A list of another length is no number, so
    // `finite` below answers with the fallback for both bounds.
    if (it->is_array() && it->size() == 2)
        return {finite((*it)[0], fallback, bound), finite((*it)[1], fallback, bound)};
    double single = finite(*it, fallback, bound);
    return {single, single};
}

int whole(const nlohmann::json& row, const char* key, int fallback, int low, int high) {
    auto it = row.find(key);
    if (it == row.end() || !it->is_number()) return fallback;
    double number = it->get<double>();
    if (!std::isfinite(number)) return fallback;
    // Clamps before the cast because converting a double outside the range of int is undefined.
    // The fraction is cut, not rounded: a spread of 2.9 gives 2, and 1000 gives 64.
    return static_cast<int>(std::clamp(std::trunc(number), double(low), double(high)));
}

std::string text(const nlohmann::json& row, const char* key) {
    auto it = row.find(key);
    return it != row.end() && it->is_string() ? it->get<std::string>() : std::string();
}

bool truth(const nlohmann::json& row, const char* key) {
    auto it = row.find(key);
    return it != row.end() && it->is_boolean() && it->get<bool>();
}

}  // namespace

BulletPattern::Movement BulletPattern::movementOf(const std::string& name) {
    for (const auto& [label, kind] : MOVEMENTS)
        if (label == name) return kind;
    return Movement::Straight;
}

void BulletPattern::load(const nlohmann::json& row) {
    if (!row.is_object()) {
        *this = BulletPattern();
        return;
    }
    // From here on each field is assigned, present in the row or not, so loading over a used
    // pattern keeps nothing of the earlier row.
    id = text(row, "id");
    duration = whole(row, "duration", DEFAULT_DURATION, 1, MAX_FRAMES);
    std::tie(velocityMin, velocityMax) = range(row, "velocity", DEFAULT_VELOCITY, MAX_SPEED);
    spread = whole(row, "spread", 1, 0, MAX_SPREAD);
    std::tie(spreadAngleMin, spreadAngleMax) = range(row, "spreadAngle", 0, MAX_ANGLE);
    movement = movementOf(text(row, "movement"));
    pierces = truth(row, "pierces");
    phases = truth(row, "phases");
    spawns = text(row, "spawns");
    spawnCooldown = whole(row, "spawnCooldown", 0, 0, MAX_FRAMES);
    spawnTexture = text(row, "spawnTexture");
    effect = text(row, "effect");
}

double BulletPattern::drawVelocity(Random& random) const {
    // Equal bounds skip `rnd`, so a fixed speed takes no draw from the generator.
    return velocityMin == velocityMax ? velocityMin : random.rnd(velocityMin, velocityMax);
}

double BulletPattern::drawSpreadAngle(Random& random) const {
    return spreadAngleMin == spreadAngleMax ? spreadAngleMin : random.rnd(spreadAngleMin, spreadAngleMax);
}
