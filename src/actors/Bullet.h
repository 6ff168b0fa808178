#pragma once

#include <memory>

class Director;
class Image;

// One projectile in flight: lives in Director's bulletList from its launch until it hits or
// the level is cleared, then goes back to the projectile pool.
class Bullet {
public:
    Director* director = nullptr;
    std::shared_ptr<Image> image;
    int age = 0;

    explicit Bullet(Director* director = nullptr) : director(director) {}
    virtual ~Bullet() = default;
    // Restarts a pooled projectile.
    void init() { age = 0; }
    virtual void update() { ++age; }
};
