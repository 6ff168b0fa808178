#pragma once

#include <memory>

class Actor;
class Container;
class Image;

// The small bar under an actor's feet: shown only while the actor is wounded and alive, its
// width the share of life left. Owned by its Actor and refreshed whenever life changes
// (never per frame); its pictures travel with the actor's picture and keep their size on
// screen when the camera zooms in.
class LifeBar {
public:
    static constexpr double ZOOMED_WORLD = 1.5625;
    static constexpr double ZOOMED_SCALE = 0.64;

    Actor* actor;
    // The share of life last shown, and whether the bar shows.
    double shown = 1;
    bool visible = false;
    std::shared_ptr<Container> holder;
    std::shared_ptr<Image> bg;
    std::shared_ptr<Image> bar;

    // Builds the holder and the two pictures (both hidden) on the actor's picture.
    explicit LifeBar(Actor* actor);
    // Puts the holder back onto the actor's picture (after it was placed anew).
    void addTo();
    // Shows the share of life of the owner.
    void update();
    // As update, for callers that hold the numbers already.
    void update(double life, double lifeMax, bool dead);
};
