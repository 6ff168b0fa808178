#pragma once

class Director;

// One projectile in flight: lives in Director's bulletList from its launch until it hits or
// the level is cleared, then goes back to the projectile pool.
class Bullet {
public:
    Director* director = nullptr;
    int age = 0;

    Bullet() = default;
    explicit Bullet(Director* director) : director(director) {}
    virtual ~Bullet() = default;
    virtual void update() { ++age; }
};
