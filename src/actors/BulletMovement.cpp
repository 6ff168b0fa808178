// The movement kinds of Bullet: the start settings of each kind, the per-frame steering,
// the velocity from the heading, the picture's rotation and scale.
#include <algorithm>
#include <cmath>
#include <numbers>

#include "actors/Actor.h"
#include "actors/Bullet.h"
#include "base/Arithmetic.h"
#include "base/Geometry.h"
#include "platform/engine/Image.h"

namespace {

using Movement = BulletPattern::Movement;
constexpr double PI = std::numbers::pi;
constexpr double LIFT = 16;
constexpr double SMALL_SCALE = 0.6;
constexpr double LARGE_SCALE = 0.8;

bool creeps(Movement kind) {
    return kind == Movement::Manticore || kind == Movement::Moonrod || kind == Movement::Mechalich;
}

}  // namespace

double Bullet::headingOf(double rotation) const {
    return rotation - PI / 2 - (noExtraRotate(texture) ? 0 : PI / 4);
}

double Bullet::velocityRotation() const {
    return std::atan2(vy, vx) + PI / 2 + (noExtraRotate(texture) ? 0 : PI / 4);
}

void Bullet::startMovement() {
    double i = index;
    double a = spreadAngle;
    switch (data.movement) {
        case Movement::Manticore:
        case Movement::Moonrod:
        case Movement::Mechalich:
            tick = 0;
            v = -v + 0.25 * std::abs(i);
            break;
        case Movement::Twisted:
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
            initRotation = data.spread > 1 ? 0.15 * attackCount + i * a : attackCount * a + i * a;
            break;
        case Movement::Thor:
            initRotation = attackCount * a + i * a;
            break;
        default:
            break;
    }
}

void Bullet::orbit(double share) {
    std::shared_ptr<Actor> from = shooter.lock();
    if (life > initLife - 10) {
        image->x += vx;
        image->y += vy;
    }
    if (!from) return;
    if (hasPrevActorPos) {
        image->x += from->x - prevActorPos.first;
        image->y += from->y - prevActorPos.second;
    }
    if (life < initLife - 10) {
        double distance = Geometry::distanceToPos(from->x, from->y - LIFT, image->x, image->y);
        internalRotation =
            Geometry::getAngle(from->x, from->y - LIFT, image->x, image->y) - (0.85 * PI - distance * share);
    }
    prevActorPos = {from->x, from->y};
    hasPrevActorPos = true;
}

void Bullet::steer() {
    double& r = internalRotation;
    double t = tick;
    double i = index;
    switch (data.movement) {
        case Movement::Sine:
            r += std::sin(0.2 * t) * 0.075;
            break;
        case Movement::Slows:
            v *= 0.95;
            break;
        case Movement::Spin:
            r += std::max(0.038, double(life) * life * 0.000004);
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
            r += (i < 0 ? 1 : -1) * std::sin(0.2 * t) * 0.2;
            if (std::fmod(Arithmetic::roundHalfUp(t), 90) == 0) r += PI;
            break;
        case Movement::Dragon:
            r -= 0.02 * i;
            break;
        case Movement::Vampire:
            r -= std::sin(0.04 * t + 0.2 * std::abs(2 * i)) * 0.04 * i;
            break;
        case Movement::HeavenSword:
            if (auto from = shooter.lock()) {
                double phi = Geometry::getAngle(image->x, image->y, from->x, from->y - LIFT);
                vx += 0.095 * std::cos(phi);
                vy += 0.095 * std::sin(phi);
            }
            break;
        case Movement::Nymph:
            r -= 0.25 - 0.003 * t;
            break;
        case Movement::Archangel:
            r -= 0.02 * i + std::sin(0.01 * t + std::abs(i)) * 0.1 * i;
            v = (std::sin(t + std::abs(1.5 * i)) * 0.5 + 0.5) * 3 + std::abs(i);
            break;
        case Movement::Phoenix:
        case Movement::Screamer:
            r -= std::sin(0.03 * t + 0.2 * std::abs(1.5 * i)) * 0.02 * i;
            v = data.movement == Movement::Phoenix ? 3 + std::abs(i) : 1 + std::abs(i);
            break;
        default:
            break;
    }
}

void Bullet::afterSteer() {
    switch (data.movement) {
        case Movement::Manticore:
            initRotation -= 0.003 * index;
            if (tick > 110) v *= 0.96;
            break;
        case Movement::Moonrod:
            initRotation -= 0.005 * index;
            break;
        case Movement::Mechalich:
            initRotation -= 0.003 * index;
            if (tick > 45) v = 0;
            break;
        default:
            break;
    }
}

void Bullet::move() {
    steer();
    if (data.movement != Movement::HeavenSword) {
        double heading = headingOf(creeps(data.movement) ? initRotation : internalRotation);
        vx = v * std::cos(heading);
        vy = v * std::sin(heading);
        if (parentBullet && parentBullet->patternId == "bfg") {
            vx += parentBullet->vx;
            vy += parentBullet->vy;
        } else if (parentBullet && parentBullet->patternId == "mechalich") {
            vx -= 2 * parentBullet->vx;
            vy -= 2 * parentBullet->vy;
        }
    }
    afterSteer();
    if (trail) {
        trail->vx = vx;
        trail->vy = vy;
    }
    if (spinning(texture)) {
        image->rotation -= 0.25;
    } else {
        image->rotation = velocityRotation();
    }
    image->x += vx;
    image->y += vy;
}

void Bullet::setScale() {
    if (life < FADE_FRAMES) {
        double fade = std::max(0.0, 0.1 * life - 0.15);
        image->scaleX = image->scaleY = fade;
        image->alpha = fade;
    } else {
        image->scaleX = image->scaleY = largePicture(texture) ? LARGE_SCALE : SMALL_SCALE;
    }
}
