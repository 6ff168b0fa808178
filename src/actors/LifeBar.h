#pragma once

class Actor;

// The bar under an actor that shows its share of life; hidden while the actor is dead.
// Owned by its Actor, refreshed whenever life changes.
class LifeBar {
public:
    Actor* actor;
    double shown = 1;
    bool visible = true;

    explicit LifeBar(Actor* actor) : actor(actor) {}
    // Takes the share of life and the visibility from the owner.
    void update(double life, double lifeMax, bool dead) {
        shown = lifeMax > 0 ? life / lifeMax : 0;
        if (shown < 0) shown = 0;
        visible = !dead && life > 0;
    }
};
