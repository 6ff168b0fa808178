/*
 * Works out the pose and tint of a figure's body for each frame. A living figure passes through
 * the hurt shake and then either the wind-up or the recovery pose, while a dead one rises, swells
 * and fades. The steps gather their tint in actor->color, where a later step overrides an earlier
 * one, and only the end of the update puts it on the picture. Besides drawing, the update ends a
 * wind-up whose target is gone or dead.
 */
#include "actors/ActorAnimation.h"

#include <algorithm>
#include <cmath>

#include "actors/AI.h"
#include "actors/Actor.h"
#include "actors/ActorBuffs.h"
#include "actors/ActorStats.h"
#include "base/Random.h"
#include "platform/engine/Container.h"
#include "world/WorldContext.h"

namespace {

constexpr double GROW = 0.3;
constexpr double HURT_DECAY = 0.7;
constexpr double LUNGE_DECAY = 0.75;
constexpr double DEAD_SCALE = 1.3;
constexpr double DEAD_GROW = 0.08;
constexpr double DEAD_FADE = 0.05;
constexpr double SETTLE = 0.3;

// A tint that is shown only while its condition holds, and gives way to white after.
void tintWhile(std::uint32_t& color, bool holds, std::uint32_t tint) {
    // White is restored only if this very tint is showing, so a colour set by another step is left
    // alone.
    if (holds)
        color = tint;
    else if (color == tint)
        color = ActorAnimation::WHITE;
}

}  // namespace

void ActorAnimation::update() {
    Container& body = *actor->bodyImage;
    if (!actor->dead) {
        body.rotation = 0;
        actor->color = WHITE;
        Container& picture = *actor->image;
        // Each frame closes 30 percent of the gap to normal size: 2 becomes 1.7, then 1.49. The
        // height copies the width, which evens out a stretched picture.
        if (picture.scaleX != 1) {
            picture.scaleX += (1 - picture.scaleX) * GROW;
            picture.scaleY = picture.scaleX;
        }
        updateHurtAnimation();
        if (actor->attacking) {
            std::shared_ptr<Actor> target = actor->ai ? actor->ai->target() : nullptr;
            // Without a living target the wind-up ends and the figure decides again after a short
            // pause. The startup pose still runs for this frame, so it has to cope with a null
            // target.
            if (!target || target->dead) {
                actor->attacking = false;
                actor->sleep = 5;
            }
            updateAttackStartupAnimation();
        } else {
            updateAttackRecoveryAnimation();
        }
    } else {
        updateDeadAnimation();
    }
    updateTints();
    updateStunJitter();
    applyTint();
}

void ActorAnimation::updateHurtAnimation() {
    actor->bodyImage->rotation += 0.25 * hurtShake;
    actor->image->x += hurtShake;
    hurtShake *= HURT_DECAY;
    actor->color = std::abs(hurtShake) > 0.5 ? RED : WHITE;
}

// The lean grows as the pause runs out, from 0 at its start to 0.4 of attackLean at its end. At
// attack speed 2 a melee wind-up is taken as 12 frames and a ranged one as 30.
void ActorAnimation::updateAttackStartupAnimation() {
    std::shared_ptr<Actor> target = actor->ai ? actor->ai->target() : nullptr;
    if (target && ((attackLean > 0 && target->x > actor->x) || (attackLean < 0 && target->x < actor->x)))
        actor->faceTarget(*target);
    // The floor keeps the divisions below from dividing by zero.
    double speed = std::max(actor->stats->attackSpeed, 0.01);
    double windUp = actor->stats->bulletPattern.empty() ? 60 / (2.5 * speed) : 60 / speed;
    double lean = attackLean * (0.4 - 0.4 * actor->sleep / windUp);
    actor->bodyImage->rotation = 0.2 * lean;
    actor->bodyImage->x = 8 * lean;
}

void ActorAnimation::updateAttackRecoveryAnimation() {
    attackLean *= LUNGE_DECAY;
    actor->bodyImage->x = 3 * attackLean;
    // The tilt of the lunge waits until the shake has almost died down, because it replaces the
    // rotation that the shake has set.
    if (std::abs(hurtShake) < 0.1) actor->bodyImage->rotation = -0.5 * attackLean;
    if (std::abs(attackLean) > 0.2) actor->color = YELLOW;
}

// A dy of 100 goes to 99, so the body rises a pixel per frame, and truncation stops it at 0. From
// full opacity the picture is gone after about 20 frames.
void ActorAnimation::updateDeadAnimation() {
    actor->dy = static_cast<int>(std::trunc(actor->dy - 0.4));
    Container& picture = *actor->image;
    picture.scaleX += (DEAD_SCALE - picture.scaleX) * DEAD_GROW;
    picture.scaleY += (DEAD_SCALE - picture.scaleY) * DEAD_GROW;
    hurtShake *= 0.85;
    actor->color = RED;
    picture.alpha = std::max(0.0, picture.alpha - DEAD_FADE);
}

// The order sets the priority: stone covers repel, repel covers berserk, and berserk covers the
// grey of immunity. All of them cover the red and yellow set earlier in the frame.
void ActorAnimation::updateTints() {
    std::uint32_t& color = actor->color;
    tintWhile(color, actor->invul > 0, GREY);
    tintWhile(color, actor->buffs->isActive("berserker"), BERSERK);
    tintWhile(color, actor->buffs->isActive("repel"), REPEL);
    tintWhile(color, actor->buffs->isActive("stone"), STONE);
}

void ActorAnimation::updateStunJitter() {
    Container& body = *actor->bodyImage;
    double step = 60 / std::max(actor->stats->moveSpeed, 0.01);
    double swing = 60 / std::max(actor->stats->attackSpeed, 0.01);
    // A pause longer than both a normal step and a normal swing is shown as a stun. With move
    // speed 2 and attack speed 1 these are 30 and 60 frames, so the body trembles while more than
    // 60 remain. Otherwise it eases back to its place.
    if (actor->sleep > step && actor->sleep > swing && !actor->attacking) {
        Random& random = actor->world().random;
        body.x = random.rndInt(-2, 1);
        body.y = random.rndInt(-2, 1);
    } else if (!actor->attacking) {
        body.x += (0 - body.x) * SETTLE;
        body.y += (0 - body.y) * SETTLE;
    }
}

void ActorAnimation::applyTint() {
    Container& body = *actor->bodyImage;
    // With more than one child the second takes the tint, otherwise the first.
    auto picture = body.getChildAt(body.numChildren() > 1 ? 1 : 0);
    if (picture && picture->color != actor->color) picture->color = actor->color;
}
