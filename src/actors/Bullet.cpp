/*
 * Carries a projectile from launch to its return to the pool. Launching takes an object from the
 * pool, restarts its pattern data, hits and flight, and puts it in the world's list. Each update
 * then ages it, fires a child volley that is due, moves it, works out its cell and tests that
 * cell. Ending has two steps: remove unlists and hides the projectile, then the list's release
 * hook recycles its picture and pools the object.
 */
#include "actors/Bullet.h"

#include "actors/Actor.h"
#include "base/BulletPool.h"
#include "base/Embed.h"
#include "base/ImagePool.h"
#include "base/LayerManager.h"
#include "base/Random.h"
#include "platform/engine/Container.h"
#include "platform/engine/Image.h"
#include "world/WorldContext.h"

namespace {

constexpr int RANDOM_LIFE = 10;
constexpr double TICK_RANGE = 9999;
constexpr double LIFT = 16;

}  // namespace

Bullet::Bullet(WorldContext* owner, const std::shared_ptr<Actor>& from, const std::weak_ptr<Actor>& aim,
               const std::string& name, const nlohmann::json& pattern, int place, int attacks,
               const std::vector<std::weak_ptr<Actor>>& ignoreList)
    : world(owner) {
    init(from, aim, name, pattern, place, attacks, ignoreList);
}

Bullet::~Bullet() = default;

Bullet* Bullet::fire(WorldContext& w, const std::shared_ptr<Actor>& from, const std::weak_ptr<Actor>& aim,
                     const std::string& name, const nlohmann::json& pattern, int place, int attacks,
                     const std::vector<std::weak_ptr<Actor>>& ignoreList) {
    std::unique_ptr<Bullet> bullet =
        w.bulletPool.getBullet(&w, from, aim, name, pattern, place, attacks, ignoreList);
    // Taken before the move below empties the unique_ptr; the caller gets a pointer it doesn't
    // own.
    Bullet* held = bullet.get();
    if (w.bulletList.size() >= MAX_BULLETS) w.bulletList.front()->remove();
    w.bulletList.add(std::move(bullet));
    return held;
}

void Bullet::manage(SafeList<Bullet, std::unique_ptr<Bullet>>& list, BulletPool<Bullet>& pool) {
    list.setCap(MAX_BULLETS);
    // The hook holds the pool by reference, so the pool must outlive the list.
    list.setRelease([&pool](std::unique_ptr<Bullet> bullet) {
        bullet->recycle();
        pool.add(std::move(bullet));
    });
}

void Bullet::init(const std::shared_ptr<Actor>& from, const std::weak_ptr<Actor>& aim,
                  const std::string& name, const nlohmann::json& pattern, int place, int attacks,
                  const std::vector<std::weak_ptr<Actor>>& ignoreList) {
    Random& random = world->random;
    // Texture and pattern are set first because the collision and movement restarts below read
    // them.
    texture = name;
    data.load(pattern);
    shooter = from;
    target = aim;
    double phase = random.random() * TICK_RANGE;
    // Volley counter handed to the children as their attack count. With totalAttacks 5 it starts
    // at 10, so the first volley gets 11; Sprinkler and Thor children turn their fan by it.
    spawned = from ? static_cast<int>(2 * from->totalAttacks) : 0;
    parentBullet.reset();
    trail.reset();
    contact.start(from, ignoreList);
    initLife = life = data.duration - static_cast<int>(random.rndInt(0, RANDOM_LIFE));
    double speed = data.drawVelocity(random);
    spawnCooldown = data.hasSpawns() ? data.spawnCooldown : 0;

    if (image) recycle();
    image = world->pictures.getImage("bullet/" + texture);
    image->touchable = false;
    image->visible = true;
    image->alpha = 1;
    image->rotation = 0;
    motion.start(random, from, aim.lock(), place, attacks, phase, speed);
    image->pivotX = LIFT;
    image->pivotY = LIFT;
    image->x = from && from->image ? from->image->x : 0;
    image->y = from && from->image ? from->image->y - LIFT : 0;
    posX = prevPosX = from ? from->posX : 0;
    posY = prevPosY = from ? from->posY : 0;
    listed = true;
    if (!image->parent && world->layers.particle) world->layers.particle->addChild(image);
}

void Bullet::countDown() {
    contact.countDown();
    --life;
    motion.tick += 1;
    --spawnCooldown;
}

void Bullet::update() {
    if (!listed) return;
    countDown();
    // The test is for exactly 0 after the countdown, so a cooldown of 30 fires on the 30th update
    // and again 30 updates later. It comes before the life check, so a volley due on the last
    // frame is still fired.
    if (spawnCooldown == 0 && data.hasSpawns()) {
        spawn();
        spawnCooldown = data.spawnCooldown;
    }
    // A wall or a hit only sets life to 0 at the end of an update; the projectile leaves the list
    // here, one update later.
    if (life <= 0) {
        remove();
        return;
    }
    motion.move();
    leaveTrail();
    motion.setScale();
    updateCell();
    contact.checkCollision();
}

void Bullet::leaveTrail() {
    if (!trail) return;
    trail->vx = motion.vx;
    trail->vy = motion.vy;
}

void Bullet::updateCell() {
    prevPosX = posX;
    prevPosY = posY;
    // Cells are 32 pixels wide: x = 100 gives column 3. The previous cell is kept because a bounce
    // compares both to see which side was crossed.
    posX = static_cast<int>(image->x / 32);
    posY = static_cast<int>(image->y / 32);
}

void Bullet::spawn() {
    ++spawned;
    const nlohmann::json* row = world->data.bulletPatterns.findFirst({"id"}, {data.spawns});
    std::shared_ptr<Actor> from = shooter.lock();
    if (!row || !from) return;
    if (!trail) trail = std::make_shared<Trail>();
    trail->patternId = data.id;
    leaveTrail();
    BulletPattern child(*row);
    // Name and position are copied before the loop: at the cap, fire ends the front of the list,
    // which may be this projectile.
    std::string name = data.spawnTexture;
    double atX = image->x;
    double atY = image->y;
    for (int i = 0; i < child.spread; ++i) {
        Bullet* made = fire(*world, from, target, name, *row, i, spawned);
        made->image->x = atX;
        made->image->y = atY;
        made->parentBullet = trail;
    }
}

void Bullet::remove() {
    if (!listed) return;
    listed = false;
    life = 0;
    if (image) image->visible = false;
    if (world) world->bulletList.remove(this);
}

void Bullet::recycle() {
    listed = false;
    // Children hold their own handle on the trail, so they still read the last velocity written.
    trail.reset();
    if (!image) return;
    if (world) {
        world->pictures.add(image, "bullet/" + texture);
    } else {
        image->visible = false;
    }
    image.reset();
}
