#pragma once

#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "actors/BulletCollision.h"
#include "actors/BulletMovement.h"
#include "actors/BulletPattern.h"
#include "base/SafeList.h"

struct WorldContext;
class Image;
class Actor;
template <typename Projectile>
class BulletPool;

// One projectile in flight: a pooled picture on the particle layer that moves by its
// pattern's movement kind, bounces off or ends at walls, hits actors of the other side on
// its own cell (hurting them or casting its pattern's effect) and may fire child volleys.
// Lives in the world's bulletList from its launch until its life runs out, a hit or a wall
// ends it, the 3000 cap drops it or the level is cleared; the list's release hook then
// gives it back to the projectile pool (after the walk that saw it leave). Keeps its
// shooter and target as weak handles. Its flight is its BulletMovement, its walls and hits
// its BulletCollision; `init` restarts both.
class Bullet {
public:
    static constexpr std::size_t MAX_BULLETS = 3000;
    static constexpr int MAX_SPREAD = BulletPattern::MAX_SPREAD;

    // What a child keeps of the projectile that fired it: the parent's pattern id and its
    // velocity, written by the parent every frame while it flies and kept as it last was
    // once the parent ends (a parent that goes back to the pool lets go of it).
    struct Trail {
        std::string patternId;
        double vx = 0;
        double vy = 0;
    };

    WorldContext* world = nullptr;
    std::weak_ptr<Actor> shooter;
    std::weak_ptr<Actor> target;
    BulletPattern data;
    std::shared_ptr<const Trail> parentBullet;
    int life = 0;
    int initLife = 0;
    int spawnCooldown = 0;
    int spawned = 0;
    int posX = 0;
    int posY = 0;
    int prevPosX = 0;
    int prevPosY = 0;
    std::shared_ptr<Image> image;
    std::string texture;

    explicit Bullet(WorldContext* world = nullptr) : world(world) {}
    Bullet(WorldContext* world, const std::shared_ptr<Actor>& shooter, const std::weak_ptr<Actor>& target,
           const std::string& texture, const nlohmann::json& pattern, int index = 0, int attackCount = -1,
           const std::vector<std::weak_ptr<Actor>>& ignore = {});
    Bullet(const Bullet&) = delete;
    Bullet& operator=(const Bullet&) = delete;
    ~Bullet();

    // (Re)starts a projectile fired by `shooter` at its target with fan index `index`.
    void init(const std::shared_ptr<Actor>& shooter, const std::weak_ptr<Actor>& target,
              const std::string& texture, const nlohmann::json& pattern, int index = 0, int attackCount = -1,
              const std::vector<std::weak_ptr<Actor>>& ignore = {});
    // A projectile from the pool, started and added to the world's list (the cap applies).
    static Bullet* fire(WorldContext& world, const std::shared_ptr<Actor>& shooter,
                        const std::weak_ptr<Actor>& target, const std::string& texture,
                        const nlohmann::json& pattern, int index = 0, int attackCount = -1,
                        const std::vector<std::weak_ptr<Actor>>& ignore = {});
    // One frame.
    void update();
    // Ends the projectile: out of the list (the pool takes it after the walk).
    void remove();
    // Gives the picture back to the picture pool; the list's release hook calls it.
    void recycle();
    bool live() const { return listed; }
    BulletMovement& movement() { return motion; }
    const BulletMovement& movement() const { return motion; }
    BulletCollision& collision() { return contact; }

    // Makes `list` the live list of projectiles drawn from `pool`: capped at 3000, and each
    // projectile that leaves it gives its picture back and goes to the pool.
    static void manage(SafeList<Bullet, std::unique_ptr<Bullet>>& list, BulletPool<Bullet>& pool);

private:
    void countDown();
    void spawn();
    // Hands the velocity on to the children that follow this projectile.
    void leaveTrail();
    void updateCell();

    BulletMovement motion{*this};
    BulletCollision contact{*this};
    std::shared_ptr<Trail> trail;
    bool listed = false;
};
