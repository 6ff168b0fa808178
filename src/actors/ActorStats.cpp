/*
 * Turns json rows and item records into the numbers an actor fights with. Small lookup helpers
 * match a key to its field and return a pointer or null, and setTo and add write through that
 * pointer, so unknown keys fall away without an error. Loading has a fixed order: reset, keys,
 * ascension scaling for monsters, caps. setTo and add leave the caps to their callers, while
 * loadData, addData and levelUp end with cap().
 */
#include "actors/ActorStats.h"

#include <algorithm>
#include <cmath>

#include "actors/Actor.h"
#include "world/WorldContext.h"
#include "world/WorldParty.h"

ActorStats::ActorStats(Actor* owner) : actor(owner) {}

ActorStats::ActorStats(Actor* owner, const nlohmann::json& row) : actor(owner) {
    loadData(row);
}

// The pointer leads into this object; null tells the caller to try the next group of keys.
double* ActorStats::realField(const std::string& key) {
    if (key == INTELLIGENCE) return &intelligence;
    if (key == HEALTH) return &health;
    if (key == MOVE_SPEED) return &moveSpeed;
    if (key == ATTACK_DAMAGE) return &attackDamage;
    if (key == ATTACK_SPEED) return &attackSpeed;
    if (key == CRIT_CHANCE) return &critChance;
    if (key == CRIT_DAMAGE) return &critDamage;
    if (key == LIFE_STEAL) return &lifeSteal;
    return nullptr;
}

double* ActorStats::growthField(const std::string& key) {
    if (key == HEALTH_GROWTH) return &healthGrowth;
    if (key == ATTACK_DAMAGE_GROWTH) return &attackDamageGrowth;
    if (key == CRIT_CHANCE_GROWTH) return &critChanceGrowth;
    if (key == CRIT_DAMAGE_GROWTH) return &critDamageGrowth;
    if (key == LIFE_STEAL_GROWTH) return &lifeStealGrowth;
    if (key == MOVE_SPEED_GROWTH) return &moveSpeedGrowth;
    return nullptr;
}

int* ActorStats::wholeField(const std::string& key) {
    if (key == KNOCKBACK) return &knockback;
    if (key == RANGE) return &range;
    return nullptr;
}

namespace {

// A finite number of a row, or nothing; rows are outside input.
bool numberOf(const nlohmann::json& value, double& out) {
    // JSON booleans, text and null are not numbers here. `out` is written only on success, so a
    // refused value leaves it alone.
    if (!value.is_number()) return false;
    double number = value.get<double>();
    if (!std::isfinite(number)) return false;
    out = number;
    return true;
}

int wholeOf(double value) {
    // Bounded before the cast, because converting a double outside the range of int is undefined.
    // 7.9 gives 7, -2.9 gives -2 and 5e12 gives 1000000000.
    double clamped = std::clamp(std::trunc(value), -1.0e9, 1.0e9);
    return static_cast<int>(clamped);
}

// A picture or pattern name; null (or anything that is not text) means none.
std::string nameOf(const nlohmann::json& value) {
    return value.is_string() ? value.get<std::string>() : std::string();
}

}  // namespace

// As the growths and intelligence survive, a key of theirs missing from the next row keeps its
// earlier value, while a missing health falls to 0.
void ActorStats::resetData() {
    health = moveSpeed = attackDamage = attackSpeed = critChance = critDamage = lifeSteal = 0;
    knockback = range = 0;
    bullet.clear();
    bulletPattern.clear();
}

void ActorStats::loadData(const nlohmann::json& row) {
    resetData();
    if (row.is_object())
        for (const auto& [key, value] : row.items()) setTo(key, value);
    // The scaling works on the row's own numbers, so it follows the keys; it precedes cap(), which
    // rounds the scaled damage.
    if (ascensionScaled()) setResetScale();
    cap();
}

void ActorStats::setTo(const std::string& key, const nlohmann::json& value) {
    if (key == BULLET) {
        bullet = nameOf(value);
        return;
    }
    if (key == BULLET_PATTERN) {
        bulletPattern = nameOf(value);
        return;
    }
    double number = 0;
    // A bad number leaves the stat as it was, unlike the two names above, which null clears.
    if (!numberOf(value, number)) return;
    if (double* field = realField(key)) {
        *field = number;
    } else if (double* growth = growthField(key)) {
        *growth = number;
    } else if (int* whole = wholeField(key)) {
        *whole = wholeOf(number);
    }
}

// Whole stats drop the fraction of the amount: 3 plus 1.9 gives 4. The sum is made in double and
// bounded by wholeOf, so it cannot overflow an int.
void ActorStats::add(const std::string& key, const nlohmann::json& amount) {
    if (key == BULLET) {
        bullet = nameOf(amount);
        return;
    }
    if (key == BULLET_PATTERN) {
        bulletPattern = nameOf(amount);
        return;
    }
    double number = 0;
    if (!numberOf(amount, number)) return;
    if (double* field = realField(key)) {
        *field += number;
    } else if (int* whole = wholeField(key)) {
        *whole = wholeOf(*whole + std::trunc(number));
    }
}

void ActorStats::addData(const nlohmann::json& record) {
    if (!record.is_object()) return;
    // Fetched as json, a null or numeric type just makes the record a non-weapon; asking for a
    // string would throw.
    bool weapon = record.value("type", nlohmann::json()).is_string() && record["type"] == "weapon";
    for (const auto& [key, value] : record.items()) {
        // add() overwrites names, so without this skip another item's bullet, even a null one,
        // would replace the weapon's.
        if (key == BULLET && !weapon) continue;
        add(key, value);
    }
    cap();
}

// The rounding in cap() makes one call for two levels differ from two calls for one. Damage 10
// with growth 0.4 goes to 10.8 and then 11 in one call, but to 10.4 and back to 10 twice over.
void ActorStats::levelUp(int levels) {
    moveSpeed += moveSpeedGrowth * levels;
    health += healthGrowth * levels;
    attackDamage += attackDamageGrowth * levels;
    critChance += critChanceGrowth * levels;
    critDamage += critDamageGrowth * levels;
    lifeSteal += lifeStealGrowth * levels;
    cap();
}

void ActorStats::cap() {
    // NaN would pass through clamp untouched; such a speed falls to the lowest cap.
    moveSpeed =
        std::isnan(moveSpeed) ? MIN_MOVE_SPEED : std::clamp(moveSpeed, MIN_MOVE_SPEED, MAX_MOVE_SPEED);
    attackSpeed = std::isnan(attackSpeed) ? MIN_ATTACK_SPEED
                                          : std::clamp(attackSpeed, MIN_ATTACK_SPEED, MAX_ATTACK_SPEED);
    // Only the top is bounded; a negative crit chance stays negative.
    critChance = std::min(critChance, MAX_CRIT_CHANCE);
    attackDamage = std::floor(attackDamage + 0.5);
}

// At level 0, damage 10 becomes 10 + 4.9 + 40 = 54.9. At level 1, with r1 = 2, it becomes 10 + 108
// + 50 + 600 = 768.
void ActorStats::scaleForAscension(double& a, double& h, int r) {
    if (r > 0) {
        double r1 = r + 1.0;
        a = a + 1.35 * a * r1 * r1 * r1 + 5 * a + 600.0 * r * r;
        h = h + 0.0085 * h * h * r1 * r1 * r + 2.5 * h + 200.0 * r * r;
        // These steps build on the values just raised above, so their order counts.
        if (r > 2) {
            h = h + 10500.0 * r * r + 0.02 * h * r * r * r;
            a = a + 0.17 * a * r * r * r;
        }
        if (r > 10) h = 6 * h;
        return;
    }
    double r7 = r + 0.7;
    a = a + a * r7 * r7 + 4 * a;
    h = h + h * r7 * r7 + 4 * h;
}

void ActorStats::setResetScale() {
    // Reads and writes the same fields, so a second call without a fresh load would scale the
    // scaled values again.
    scaleForAscension(attackDamage, health, ascensionLevel());
}

bool ActorStats::ascensionScaled() const {
    return actor && actor->isMonster();
}

int ActorStats::ascensionLevel() const {
    return actor ? actor->world().party.ascension() : 0;
}

double ActorStats::positiveSpeed(double speed) {
    // NaN fails the comparison and infinity fails isfinite, so both give the lowest speed.
    return speed > 0 && std::isfinite(speed) ? speed : MIN_MOVE_SPEED;
}

int ActorStats::boundedPause(double frames, int least) {
    if (std::isnan(frames)) return least;
    // A pause a rounding error short of a whole frame is that frame (60 / (1.5 x 0.4)).
    double whole = std::floor(frames + 1e-9);
    // Clamped as a double before the cast, so an infinite pause becomes 3600. 120.7 gives 120, and
    // 0.4 gives `least`.
    return static_cast<int>(std::clamp(whole, static_cast<double>(least), static_cast<double>(MAX_PAUSE)));
}
