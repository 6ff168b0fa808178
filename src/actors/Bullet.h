#pragma once

#include <memory>

struct WorldContext;
class Image;

// One projectile in flight: lives in the world's bulletList from its launch until it hits or
// the level is cleared, then goes back to the projectile pool (once the walk over the list
// that saw it leave has ended).
class Bullet {
public:
    WorldContext* world = nullptr;
    std::shared_ptr<Image> image;
    int age = 0;

    explicit Bullet(WorldContext* world = nullptr) : world(world) {}
    virtual ~Bullet() = default;
    // Restarts a pooled projectile.
    void init() { age = 0; }
    virtual void update() { ++age; }
};
