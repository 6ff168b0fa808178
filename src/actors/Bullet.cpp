#include "actors/Bullet.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <string_view>

#include "actors/AI.h"
#include "actors/Actor.h"
#include "base/BulletPool.h"
#include "base/Embed.h"
#include "base/Geometry.h"
#include "base/ImagePool.h"
#include "base/LayerManager.h"
#include "base/Random.h"
#include "platform/engine/Container.h"
#include "platform/engine/Image.h"
#include "world/WorldContext.h"

namespace {

constexpr std::array<std::string_view, 15> NO_EXTRA_ROTATE{"chain_lightning",
                                                           "conjure_ball_lightning",
                                                           "disc",
                                                           "electric",
                                                           "fire",
                                                           "fireball",
                                                           "gold_ball",
                                                           "goldflake",
                                                           "moon_rod",
                                                           "orb_of_destruction_small",
                                                           "ozocubus_refrigeration",
                                                           "rage",
                                                           "skull",
                                                           "snowflake",
                                                           "stone"};
constexpr std::array<std::string_view, 14> SPINNING{"blood",
                                                    "chain_lightning",
                                                    "conjure_ball_lightning",
                                                    "fireball",
                                                    "goldball",
                                                    "goldflake",
                                                    "heavenSword",
                                                    "mistic",
                                                    "moon_rod",
                                                    "orb_of_destruction_small",
                                                    "ozocubus_refrigeration",
                                                    "purple",
                                                    "rage",
                                                    "snowflake"};
constexpr std::array<std::string_view, 9> LARGE{"arrow", "blood", "bolt",  "dart",   "needle",
                                                "venom", "spit",  "stone", "crystal"};
constexpr int RANDOM_LIFE = 10;
constexpr double TICK_RANGE = 9999;
constexpr double LIFT = 16;

template <std::size_t N>
bool named(const std::array<std::string_view, N>& names, const std::string& name) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

}  // namespace

bool Bullet::noExtraRotate(const std::string& name) {
    return named(NO_EXTRA_ROTATE, name);
}
bool Bullet::spinning(const std::string& name) {
    return named(SPINNING, name);
}
bool Bullet::largePicture(const std::string& name) {
    return named(LARGE, name);
}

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
    Bullet* held = bullet.get();
    if (w.bulletList.size() >= MAX_BULLETS) w.bulletList.front()->remove();
    w.bulletList.add(std::move(bullet));
    return held;
}

void Bullet::manage(SafeList<Bullet, std::unique_ptr<Bullet>>& list, BulletPool<Bullet>& pool) {
    list.setCap(MAX_BULLETS);
    list.setRelease([&pool](std::unique_ptr<Bullet> bullet) {
        bullet->recycle();
        pool.add(std::move(bullet));
    });
}

void Bullet::init(const std::shared_ptr<Actor>& from, const std::weak_ptr<Actor>& aim,
                  const std::string& name, const nlohmann::json& pattern, int place, int attacks,
                  const std::vector<std::weak_ptr<Actor>>& ignoreList) {
    Random& random = world->random;
    texture = name;
    data.load(pattern);
    shooter = from;
    target = aim;
    index = place;
    ignore = ignoreList;
    tick = random.random() * TICK_RANGE;
    spawned = from ? static_cast<int>(2 * from->totalAttacks) : 0;
    collided.clear();
    collidedCd.clear();
    parentBullet.reset();
    trail.reset();
    hasPrevActorPos = false;
    targetType = from ? from->targetType() : std::string();
    initLife = life = data.duration - static_cast<int>(random.rndInt(0, RANDOM_LIFE));
    v = data.drawVelocity(random);
    spawnCooldown = data.hasSpawns() ? data.spawnCooldown : 0;

    if (image) recycle();
    image = world->pictures.getImage("bullet/" + texture);
    image->touchable = false;
    image->visible = true;
    image->alpha = 1;
    image->rotation = 0;
    double rotation = 0;
    std::shared_ptr<Actor> aimed = aim.lock();
    if (from && aimed && aimed->image && from->image)
        rotation = Geometry::getAngle(from->image->x, from->image->y, aimed->image->x, aimed->image->y) +
                   std::numbers::pi / 2;
    if (!noExtraRotate(texture)) rotation += std::numbers::pi / 4;
    spreadAngle = data.drawSpreadAngle(random);
    if (data.spread > 1) index -= (data.spread - 1) / 2.0;
    rotation += index * spreadAngle;
    initRotation = rotation;
    attackCount = attacks == -1 && from ? static_cast<int>(from->totalAttacks) : attacks;
    startMovement();
    vx = v * std::cos(headingOf(initRotation));
    vy = v * std::sin(headingOf(initRotation));
    internalRotation = initRotation;
    if (texture == "disc" && from) ignore.push_back(from);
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
    if (life < initLife - IGNORE_FRAMES && !ignore.empty()) ignore.clear();
    --life;
    tick += 1;
    --spawnCooldown;
    for (std::size_t i = collidedCd.size(); i-- > 0;) {
        if (--collidedCd[i] > 0) continue;
        collidedCd.erase(collidedCd.begin() + static_cast<std::ptrdiff_t>(i));
        collided.erase(collided.begin() + static_cast<std::ptrdiff_t>(i));
    }
}

void Bullet::update() {
    if (!listed) return;
    countDown();
    if (spawnCooldown == 0 && data.hasSpawns()) {
        spawn();
        spawnCooldown = data.spawnCooldown;
    }
    if (life <= 0) {
        remove();
        return;
    }
    move();
    setScale();
    updateCell();
    checkCollision();
}

void Bullet::updateCell() {
    prevPosX = posX;
    prevPosY = posY;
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
    trail->vx = vx;
    trail->vy = vy;
    BulletPattern child(*row);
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
    trail.reset();
    if (!image) return;
    if (world) {
        world->pictures.add(image, "bullet/" + texture);
    } else {
        image->visible = false;
    }
    image.reset();
}
