/*
 * Computes a projectile's flight: the launch angle within its fan, the per-frame steering of its
 * movement kind, and the picture's rotation, scale and fade. Two angles matter: initRotation,
 * fixed at launch for most kinds, and internalRotation, which steering bends. Both are picture
 * angles, which headingOf turns into a direction of travel and velocityRotation turns back. Each
 * move steers first, rebuilds the velocity from angle and speed, applies the slow drifts for the
 * next frame, then shifts the picture.
 */
#include "actors/BulletMovement.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <string_view>

#include "actors/Actor.h"
#include "actors/Bullet.h"
#include "base/Arithmetic.h"
#include "base/Geometry.h"
#include "base/Random.h"
#include "platform/engine/Container.h"
#include "platform/engine/Image.h"

namespace {

// Matched by exact texture name. These pictures skip the extra eighth turn; launch and headingOf
// both consult the list, so for an aimed shot an entry changes how the picture lies, not where it
// flies.
constexpr std::array<std::string_view, 15> NO_EXTRA_ROTATE{"chain_lightning",
                                                           "conjure_ball_lightning",
                                                           "disc",
                                                           "electric",
                                                           "fire",
                                                           "fireball",
                                                           "gold_ball",
                                                           "goldflake",
                                                           "moon_rod",
                                                           "orb_of_destruction_small",
                                                           "ozocubus_refrigeration",
                                                           "rage",
                                                           "skull",
                                                           "snowflake",
                                                           "stone"};
constexpr std::array<std::string_view, 14> SPINNING{"blood",
                                                    "chain_lightning",
                                                    "conjure_ball_lightning",
                                                    "fireball",
                                                    "goldball",
                                                    "goldflake",
                                                    "heavenSword",
                                                    "mistic",
                                                    "moon_rod",
                                                    "orb_of_destruction_small",
                                                    "ozocubus_refrigeration",
                                                    "purple",
                                                    "rage",
                                                    "snowflake"};
constexpr std::array<std::string_view, 9> LARGE{"arrow", "blood", "bolt",  "dart",   "needle",
                                                "venom", "spit",  "stone", "crystal"};

using Movement = BulletPattern::Movement;
constexpr double PI = std::numbers::pi;
// Raises the point that orbits and HeavenSword refer to 16 pixels above the shooter's y.
constexpr double LIFT = 16;
constexpr double SMALL_SCALE = 0.6;
constexpr double LARGE_SCALE = 0.8;

// These kinds travel along initRotation, which afterSteer drifts, rather than along
// internalRotation.
bool creeps(Movement kind) {
    return kind == Movement::Manticore || kind == Movement::Moonrod || kind == Movement::Mechalich;
}

template <std::size_t N>
bool named(const std::array<std::string_view, N>& names, const std::string& name) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

}  // namespace

bool BulletMovement::noExtraRotate(const std::string& name) {
    return named(NO_EXTRA_ROTATE, name);
}
bool BulletMovement::spinning(const std::string& name) {
    return named(SPINNING, name);
}
bool BulletMovement::largePicture(const std::string& name) {
    return named(LARGE, name);
}

// The texture, pattern and shooter of the bullet must be set before this runs. Without a shooter
// and target that both have pictures, the base angle stays 0, which heads towards negative y.
void BulletMovement::start(Random& random, const std::shared_ptr<Actor>& from,
                           const std::shared_ptr<Actor>& aimed, double place, int attacks, double phase,
                           double speed) {
    const std::string& texture = bullet.texture;
    const BulletPattern& data = bullet.data;
    index = place;
    tick = phase;
    v = speed;
    hasPrevActorPos = false;
    double rotation = 0;
    if (from && aimed && aimed->image && from->image)
        rotation =
            Geometry::getAngle(from->image->x, from->image->y, aimed->image->x, aimed->image->y) + PI / 2;
    // A shot aimed at angle 0 gets the rotation PI/2 + PI/4; headingOf takes the same offsets away
    // and gives 0 again.
    if (!noExtraRotate(texture)) rotation += PI / 4;
    spreadAngle = data.drawSpreadAngle(random);
    // Centres the fan on the aim: a spread of 3 turns places 0, 1, 2 into -1, 0, 1, and a spread
    // of 4 starts at -1.5.
    if (data.spread > 1) index -= (data.spread - 1) / 2.0;
    rotation += index * spreadAngle;
    initRotation = rotation;
    attackCount = attacks == -1 && from ? static_cast<int>(from->totalAttacks) : attacks;
    // Needs index, spread angle, speed and attack count, and may replace initRotation, so it
    // stands after them and before the velocity is derived.
    startKind();
    vx = v * std::cos(headingOf(initRotation));
    vy = v * std::sin(headingOf(initRotation));
    internalRotation = initRotation;
}

double BulletMovement::headingOf(double rotation) const {
    return rotation - PI / 2 - (noExtraRotate(bullet.texture) ? 0 : PI / 4);
}

double BulletMovement::velocityRotation() const {
    return std::atan2(vy, vx) + PI / 2 + (noExtraRotate(bullet.texture) ? 0 : PI / 4);
}

void BulletMovement::startKind() {
    double i = index;
    double a = spreadAngle;
    switch (bullet.data.movement) {
        case Movement::Manticore:
        case Movement::Moonrod:
        case Movement::Mechalich:
            // Zeroing the tick drops the random phase, so the members of a volley move in step.
            tick = 0;
            // Starts backwards: speed 3 at index 2 becomes -2.5. Steering adds 0.065 a frame, so
            // it turns forwards on the 39th move.
            v = -v + 0.25 * std::abs(i);
            break;
        case Movement::Twisted:
            // Puts the sine in steer near its crest, as 0.2 * 7.5 = 1.5, close to PI/2.
            tick = 7.5;
            break;
        case Movement::Vampire:
            tick = 0;
            v += 0.25 * std::abs(i);
            break;
        case Movement::Nymph:
        case Movement::Archangel:
        case Movement::Phoenix:
            tick = 0;
            break;
        case Movement::Sprinkler:
            // Drops the aim: the direction comes from the attack count alone. A fan turns by 0.15
            // radians per attack, a single shot by a whole spread angle.
            initRotation = bullet.data.spread > 1 ? 0.15 * attackCount + i * a : attackCount * a + i * a;
            break;
        case Movement::Thor:
            initRotation = attackCount * a + i * a;
            break;
        default:
            break;
    }
}

// Keeps the projectile circling its shooter. For textures with the extra eighth turn, the heading
// is square to the line from the shooter at a distance of 0.1 * PI / share, about 31 pixels for
// 0.01 and 39 for 0.008; closer in it leans outwards, a little farther out it leans inwards.
void BulletMovement::orbit(double share) {
    std::shared_ptr<Actor> from = bullet.shooter.lock();
    Image& image = *bullet.image;
    int life = bullet.life;
    int initLife = bullet.initLife;
    // For the first nine moves the last velocity is added here on top of the step in move, which
    // carries the projectile quickly away from the shooter.
    if (life > initLife - 10) {
        image.x += vx;
        image.y += vy;
    }
    // Once the shooter is gone the angle no longer changes, and the projectile flies on straight.
    if (!from) return;
    // Adds the shooter's own step so the ring travels along. The flag is cleared at launch, so a
    // reused projectile doesn't jump by the distance from an old position.
    if (hasPrevActorPos) {
        image.x += from->x - prevActorPos.first;
        image.y += from->y - prevActorPos.second;
    }
    if (life < initLife - 10) {
        double distance = Geometry::distanceToPos(from->x, from->y - LIFT, image.x, image.y);
        internalRotation =
            Geometry::getAngle(from->x, from->y - LIFT, image.x, image.y) - (0.85 * PI - distance * share);
    }
    prevActorPos = {from->x, from->y};
    hasPrevActorPos = true;
}

void BulletMovement::steer() {
    double& r = internalRotation;
    double t = tick;
    double i = index;
    Movement kind = bullet.data.movement;
    switch (kind) {
        case Movement::Sine:
            r += std::sin(0.2 * t) * 0.075;
            break;
        case Movement::Slows:
            // Speed halves in about 14 frames.
            v *= 0.95;
            break;
        case Movement::Spin:
            // The turn is tight when young and eases with age: life 200 gives 0.16 radians a
            // frame, and from life 97 down the floor of 0.038 holds.
            r += std::max(0.038, double(bullet.life) * bullet.life * 0.000004);
            break;
        case Movement::Orbital:
            orbit(0.01);
            break;
        case Movement::Orbital2:
            orbit(0.008);
            break;
        case Movement::Manticore:
        case Movement::Moonrod:
        case Movement::Mechalich:
            v += 0.065;
            break;
        case Movement::Twisted:
            // The two halves of the fan swing in opposite ways; index 0 goes with the positive
            // half.
            r += (i < 0 ? 1 : -1) * std::sin(0.2 * t) * 0.2;
            // Ticks here end in .5, so rounding makes them whole for the test. The first
            // about-turn comes on the 82nd move, when 89.5 rounds to 90, and then every 90 moves.
            if (std::fmod(Arithmetic::roundHalfUp(t), 90) == 0) r += PI;
            break;
        case Movement::Dragon:
            // The middle projectile, index 0, flies straight, and the outer ones curl more the
            // farther out they are.
            r -= 0.02 * i;
            break;
        case Movement::Vampire:
            r -= std::sin(0.04 * t + 0.2 * std::abs(2 * i)) * 0.04 * i;
            break;
        case Movement::HeavenSword:
            // Pulls on the velocity itself, so the sword keeps its momentum and swings back
            // towards the shooter; without a shooter it keeps its course.
            if (auto from = bullet.shooter.lock()) {
                double phi = Geometry::getAngle(bullet.image->x, bullet.image->y, from->x, from->y - LIFT);
                vx += 0.095 * std::cos(phi);
                vy += 0.095 * std::sin(phi);
            }
            break;
        case Movement::Nymph:
            // The turn weakens with time and changes direction after tick 83.
            r -= 0.25 - 0.003 * t;
            break;
        case Movement::Archangel:
            r -= 0.02 * i + std::sin(0.01 * t + std::abs(i)) * 0.1 * i;
            // Speed pulses between |i| and 3 + |i|, replacing the pattern's own speed.
            v = (std::sin(t + std::abs(1.5 * i)) * 0.5 + 0.5) * 3 + std::abs(i);
            break;
        case Movement::Phoenix:
        case Movement::Screamer:
            r -= std::sin(0.03 * t + 0.2 * std::abs(1.5 * i)) * 0.02 * i;
            v = kind == Movement::Phoenix ? 3 + std::abs(i) : 1 + std::abs(i);
            break;
        default:
            break;
    }
}

void BulletMovement::afterSteer() {
    switch (bullet.data.movement) {
        case Movement::Manticore:
            // Narrows the angle between neighbours by 0.003 radians a frame. The velocity is
            // already computed, so this counts from the next move.
            initRotation -= 0.003 * index;
            // Damping against the steady gain of 0.065 makes the speed settle near 1.6 instead of
            // growing.
            if (tick > 110) v *= 0.96;
            break;
        case Movement::Moonrod:
            initRotation -= 0.005 * index;
            break;
        case Movement::Mechalich:
            initRotation -= 0.003 * index;
            // Steering adds 0.065 again before each later move, so it creeps on at that speed
            // rather than stopping dead.
            if (tick > 45) v = 0;
            break;
        default:
            break;
    }
}

void BulletMovement::move() {
    const BulletPattern& data = bullet.data;
    const std::shared_ptr<const Bullet::Trail>& parent = bullet.parentBullet;
    steer();
    // HeavenSword is left out because its velocity carries over between frames; rebuilding it here
    // would wipe out the pull.
    if (data.movement != Movement::HeavenSword) {
        double heading = headingOf(creeps(data.movement) ? initRotation : internalRotation);
        vx = v * std::cos(heading);
        vy = v * std::sin(heading);
        // The parent's velocity is read afresh each frame, so children of this pattern ride along
        // with it, and keep its last velocity once it has ended.
        if (parent && parent->patternId == "bfg") {
            vx += parent->vx;
            vy += parent->vy;
        } else if (parent && parent->patternId == "mechalich") {
            vx -= 2 * parent->vx;
            vy -= 2 * parent->vy;
        }
    }
    afterSteer();
    Image& image = *bullet.image;
    if (spinning(bullet.texture)) {
        // A full spin takes about 25 frames and has no effect on the heading.
        image.rotation -= 0.25;
    } else {
        image.rotation = velocityRotation();
    }
    image.x += vx;
    image.y += vy;
}

void BulletMovement::setScale() {
    Image& image = *bullet.image;
    int life = bullet.life;
    if (life < FADE_FRAMES) {
        // Life 5 gives 0.35 and life 1 is clamped to 0, so the picture shrinks and fades away
        // before the end. Alpha is restored at the next launch, not in the other branch.
        double fade = std::max(0.0, 0.1 * life - 0.15);
        image.scaleX = image.scaleY = fade;
        image.alpha = fade;
    } else {
        image.scaleX = image.scaleY = largePicture(bullet.texture) ? LARGE_SCALE : SMALL_SCALE;
    }
}
