#include "actors/Bullet.h"

#include <algorithm>
#include <cmath>

#include "actors/Actor.h"
#include "frame/ImagePool.h"
#include "frame/LayerManager.h"
#include "platform/engine/Container.h"
#include "platform/engine/Image.h"
#include "world/WorldContext.h"

namespace {

constexpr double SPREAD_STEP = 0.15;

}  // namespace

Bullet::Bullet(WorldContext* owner, const std::shared_ptr<Actor>& from, const std::weak_ptr<Actor>& aim,
               const std::string& name, const nlohmann::json& pattern, int place, int angle,
               const std::vector<std::weak_ptr<Actor>>& ignore)
    : world(owner) {
    init(from, aim, name, pattern, place, angle, ignore);
}

void Bullet::init(const std::shared_ptr<Actor>& from, const std::weak_ptr<Actor>& aim,
                  const std::string& name, const nlohmann::json& pattern, int place, int angle,
                  const std::vector<std::weak_ptr<Actor>>& ignore) {
    (void)angle;
    age = 0;
    shooter = from;
    target = aim;
    spared = ignore;
    picture = name;
    index = place;
    double speed = pattern.value("velocity", DEFAULT_VELOCITY);
    if (!std::isfinite(speed) || speed <= 0) speed = DEFAULT_VELOCITY;
    life = std::clamp(pattern.value("duration", DEFAULT_DURATION), 1, 100000);
    x = from && from->image ? from->image->x : 0;
    y = from && from->image ? from->image->y - 16 : 0;
    double heading = 0;
    if (auto goal = aim.lock(); goal && goal->image)
        heading = std::atan2(goal->image->y - 16 - y, goal->image->x - x);
    int spread = std::max(1, pattern.value("spread", 1));
    heading += (place - (spread - 1) / 2.0) * SPREAD_STEP;
    velocityX = std::cos(heading) * speed;
    velocityY = std::sin(heading) * speed;
    if (!world) return;
    if (!image) image = world->pictures.getImage("bullet/" + picture);
    image->visible = true;
    image->x = x;
    image->y = y;
    if (world->layers.main && !image->parent) world->layers.main->addChild(image);
}

bool Bullet::spares(const Actor& actor) const {
    return std::any_of(spared.begin(), spared.end(),
                       [&](const auto& each) { return each.lock().get() == &actor; });
}

void Bullet::update() {
    ++age;
    x += velocityX;
    y += velocityY;
    if (image) {
        image->x = x;
        image->y = y;
    }
    std::shared_ptr<Actor> from = shooter.lock();
    std::shared_ptr<Actor> goal = target.lock();
    if (from && goal && !goal->dead && goal->image && !spares(*goal) && goal->bulletInvul <= 0) {
        double gapX = goal->image->x - x;
        double gapY = goal->image->y - 16 - y;
        if (gapX * gapX + gapY * gapY <= HIT_RADIUS * HIT_RADIUS) {
            from->knockback(goal.get());
            goal->hurt(*from);
            from->critical = false;
            finish();
            return;
        }
    }
    if (--life <= 0) finish();
}

void Bullet::finish() {
    if (image) image->visible = false;
    if (world) world->bulletList.remove(this);
}
