// Walls and hits of Bullet: the bounce off a wall cell, the figures of the projectile's
// cell that it may hit, the repel, the hurt or the effect, and the re-hit timers.
#include <algorithm>
#include <cmath>

#include "actors/AI.h"
#include "actors/Actor.h"
#include "actors/ActorBuffs.h"
#include "actors/ActorStats.h"
#include "actors/Bullet.h"
#include "actors/Effect.h"
#include "actors/Hero.h"
#include "base/Random.h"
#include "platform/engine/Container.h"
#include "platform/engine/Image.h"
#include "world/TileEntity.h"
#include "world/TileEntityManager.h"
#include "world/WorldCamera.h"
#include "world/WorldContext.h"
#include "world/WorldParty.h"
#include "world/WorldSound.h"

namespace {

constexpr int INVUL_FRAMES = 2;
constexpr const char* DISC = "disc";

bool holds(const std::vector<std::weak_ptr<Actor>>& list, const Actor& figure) {
    return std::any_of(list.begin(), list.end(),
                       [&](const auto& each) { return each.lock().get() == &figure; });
}

}  // namespace

void Bullet::checkCollision() {
    TileEntityManager& tiles = world->tiles;
    TileEntity* cell = tiles.getTileAt(posX, posY);
    if (!cell) return;
    if (!cell->walkable && !data.phases) {
        if (data.bounces()) {
            bounce();
            image->rotation = internalRotation;
        } else {
            life = 0;
        }
        return;
    }
    if (cell->sprites.empty()) return;
    bool disc = texture == DISC;
    // A hit may move figures off this cell or kill them; walk a copy of the handles.
    TileEntity::Figures figures = cell->sprites;
    for (const auto& each : figures) {
        auto* figure = dynamic_cast<Actor*>(each.get());
        if (!figure || figure->isFloorItem() || !figure->image || !figure->image->visible) continue;
        if (figure->dead || figure->bulletInvul > 0 || !figure->ai) continue;
        if (figure->targetType() == targetType && !disc) continue;
        hit(*figure);
        if (!data.pierces || life <= 0) break;
    }
}

void Bullet::bounce() {
    bool columnChanged = posX != prevPosX;
    bool rowChanged = posY != prevPosY;
    if (columnChanged && rowChanged) {
        vx = -vx;
        image->x += 2 * vx;
        TileEntity* side = world->tiles.getTileAt(static_cast<int>(image->x / 32), posY);
        if (side && !side->walkable) {
            vx = -vx;
            image->x += 2 * vx;
            vy = -vy;
            image->y += 2 * vy;
        }
    } else if (columnChanged) {
        vx = -vx;
        image->x += 2 * vx;
    } else if (rowChanged) {
        vy = -vy;
        image->y += 2 * vy;
    }
    internalRotation = velocityRotation();
}

bool Bullet::ignores(const Actor& figure) const {
    return holds(ignore, figure) || holds(collided, figure);
}

void Bullet::hit(Actor& figure) {
    if (ignores(figure)) return;
    auto keepAlive = figure.self();
    if (figure.buffs->isActive(ActorBuffs::REPEL)) {
        bounce();
        image->rotation = internalRotation;
        targetType = figure.targetType();
        return;
    }
    world->camera.shake(3, 3);
    world->sound.sfx("hit", 0.5);
    std::shared_ptr<Actor> from = shooter.lock();
    if (!data.effect.empty()) {
        castEffect(figure);
    } else if (from) {
        strike(figure, from.get());
    }
    bool stops = !data.pierces || figure.hasModule("impenetrable") || figure.isChampion();
    if (stops) life = 0;
    collided.push_back(keepAlive);
    collidedCd.push_back(REHIT_FRAMES);
}

void Bullet::strike(Actor& figure, Actor* from) {
    WorldContext& w = *world;
    if (w.random.random() * 100 <= from->stats->critChance) {
        from->critical = true;
        if (auto* hero = dynamic_cast<Hero*>(from)) hero->conditionReached("critical");
    }
    from->knockback(&figure);
    bool bulletproof = w.isEvent && figure.isMonster() && w.party.eventModifier("bulletproof");
    if (!bulletproof) figure.hurt(*from);
    figure.bulletInvul = INVUL_FRAMES;
    from->critical = false;
}

void Bullet::castEffect(Actor& figure) {
    const nlohmann::json* record = Effect::findRecord(*world, data.effect);
    if (!record) return;
    Effect effect(&figure, *record, 1, 0);
    effect.cast();
}
