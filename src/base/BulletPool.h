#pragma once

#include <memory>
#include <utility>
#include <vector>

// Recycles projectile objects, most recently returned first. Built once by `Game`;
// emptied on the second clear frame of every area change. `Projectile` is the
// projectile class: constructed from (director, init arguments...), restarted by
// `init(init arguments...)`, and holding its picture in `image`.
template <typename Projectile>
class BulletPool {
public:
    // A projectile ready to fly: the last one returned, restarted with the arguments,
    // or a new one. The director only serves new projectiles.
    template <typename Director, typename... Args>
    std::unique_ptr<Projectile> getBullet(Director&& director, Args&&... args) {
        if (array.empty()) return std::make_unique<Projectile>(director, std::forward<Args>(args)...);
        std::unique_ptr<Projectile> bullet = std::move(array.back());
        array.pop_back();
        bullet->init(std::forward<Args>(args)...);
        return bullet;
    }

    // Gives a finished projectile back; it goes on top of the pool.
    void add(std::unique_ptr<Projectile> bullet) {
        if (bullet) array.push_back(std::move(bullet));
    }

    // Detaches the pictures of the pooled projectiles and drops them all.
    void dispose() {
        for (auto& bullet : array)
            if (bullet->image && bullet->image->parent) bullet->image->removeFromParent();
        array.clear();
    }

    // The spare projectiles, most recently returned last.
    std::vector<std::unique_ptr<Projectile>> array;
};
