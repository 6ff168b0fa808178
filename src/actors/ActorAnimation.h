#pragma once

class Actor;

// The procedural animation of an actor's body: the lean of an attack and the shake of a
// hurt, both easing back to rest each frame. Owned by its Actor.
class ActorAnimation {
public:
    static constexpr double EASE = 0.8;

    Actor* actor;
    double attackLean = 0;
    double hurtShake = 0;

    explicit ActorAnimation(Actor* actor) : actor(actor) {}
    void animateAttack(double lean) { attackLean = lean; }
    void animateHurt(double shake) { hurtShake = shake; }
    void update() {
        attackLean *= EASE;
        hurtShake *= EASE;
    }
};
