#pragma once

#include <memory>
#include <vector>

class Game;
class Bullet;

// The spare projectiles, most recently returned last; emptied at every area change.
// Owned by Game.
class BulletPool {
public:
    Game* game;
    std::vector<std::shared_ptr<Bullet>> array;

    explicit BulletPool(Game* game) : game(game) {}
    // A projectile ready to fly: the most recently returned one, or a new one.
    std::shared_ptr<Bullet> getBullet();
    void add(std::shared_ptr<Bullet> bullet) { array.push_back(std::move(bullet)); }
    void dispose() { array.clear(); }
};
