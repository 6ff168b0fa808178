#pragma once

#include <cstdint>

class Actor;

// The procedural motion of an actor's one still picture: the grow-in after it is built, a
// shake and red flash when hit, the lean of a wind-up and the lunge after the blow, the
// float-up and fade of death, a jitter while stunned, and the tints of immunity and some
// buffs. Two numbers decay each frame and restart a short curve at each hit or attack.
// Owned by its Actor, which runs `update` from its easing while it is shown.
class ActorAnimation {
public:
    static constexpr std::uint32_t WHITE = 0xFFFFFF;
    static constexpr std::uint32_t RED = 0xFF0000;
    static constexpr std::uint32_t YELLOW = 0xFFFF00;
    static constexpr std::uint32_t GREY = 0x999999;
    static constexpr std::uint32_t BERSERK = 0xFFFF22;
    static constexpr std::uint32_t REPEL = 0x9999FF;
    static constexpr std::uint32_t STONE = 0x666666;

    Actor* actor;
    // The attack lean: 1.5 (-1.5 toward the right) at the wind-up, 1 (-1) at the blow.
    double attackLean = 0;
    // The hurt shake: 1 (-1 when the attacker stands further right), or the body's facing.
    double hurtShake = 0;

    explicit ActorAnimation(Actor* actor) : actor(actor) {}
    void animateAttack(double lean) { attackLean = lean; }
    void animateHurt(double shake) { hurtShake = shake; }
    // One frame of the motion, ending with the tint written onto the body picture.
    void update();

private:
    void updateHurtAnimation();
    void updateAttackStartupAnimation();
    void updateAttackRecoveryAnimation();
    void updateDeadAnimation();
    void updateTints();
    void updateStunJitter();
    void applyTint();
};
