/*
 * Reuses spares from the back of a vector, resetting only their age, before building new
 * projectiles.
 */
#include "frame/BulletPool.h"

#include "actors/Bullet.h"
#include "frame/Game.h"

std::shared_ptr<Bullet> BulletPool::getBullet() {
    if (array.empty()) return std::make_shared<Bullet>(game->director.get());
    std::shared_ptr<Bullet> bullet = std::move(array.back());
    array.pop_back();
    bullet->age = 0;
    return bullet;
}
