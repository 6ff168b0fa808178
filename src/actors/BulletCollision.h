#pragma once

#include <memory>
#include <string>
#include <vector>

class Actor;
class Bullet;

// The hits of one projectile: the side it hunts, the actors it spares at the start and the
// actors it hit lately with their re-hit timers; the bounce off a wall cell and the figures
// of its cell that it hurts, repels off or casts its pattern's effect on. Owned by its
// Bullet, restarted by every `init`; keeps the actors as weak handles.
class BulletCollision {
public:
    static constexpr int IGNORE_FRAMES = 20;
    static constexpr int REHIT_FRAMES = 30;

    std::string targetType;
    std::vector<std::weak_ptr<Actor>> ignore;
    std::vector<std::weak_ptr<Actor>> collided;
    std::vector<int> collidedCd;

    explicit BulletCollision(Bullet& bullet) : bullet(bullet) {}
    BulletCollision(const BulletCollision&) = delete;
    BulletCollision& operator=(const BulletCollision&) = delete;

    // Restarts the hits of a projectile fired by `from` that spares `spared` at first.
    void start(const std::shared_ptr<Actor>& from, const std::vector<std::weak_ptr<Actor>>& spared);
    // Lets go of the spared actors once the start is over and counts the re-hit timers down;
    // runs before the frame takes a frame of life.
    void countDown();
    // The wall or the figures of the projectile's cell.
    void checkCollision();

private:
    void bounce();
    void hit(Actor& figure);
    bool ignores(const Actor& figure) const;
    void strike(Actor& figure, Actor* from);
    void castEffect(Actor& figure);

    Bullet& bullet;
};
