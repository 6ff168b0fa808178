/*
 * Decides what a projectile does to the cell it has just entered. A wall ends it or turns it back;
 * otherwise the cell's figures are filtered by side, state and recent hits, and those left are
 * repelled from, struck or given the pattern's effect. Ending is signalled by setting the
 * projectile's life to 0, which its next update acts on. The lists of hit actors and their timers
 * run in parallel and must change together.
 */
#include "actors/BulletCollision.h"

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

// While a figure's bulletInvul is above 0, checkCollision passes it over for every projectile, not
// just the one that hit it.
constexpr int INVUL_FRAMES = 2;
constexpr const char* DISC = "disc";

bool holds(const std::vector<std::weak_ptr<Actor>>& list, const Actor& figure) {
    return std::any_of(list.begin(), list.end(),
                       [&](const auto& each) { return each.lock().get() == &figure; });
}

}  // namespace

void BulletCollision::start(const std::shared_ptr<Actor>& from,
                            const std::vector<std::weak_ptr<Actor>>& spared) {
    ignore = spared;
    // A disc hits both sides, so its thrower is spared too, or it could be hit at launch. The
    // sparing ends with the ignore list.
    if (bullet.texture == DISC && from) ignore.push_back(from);
    collided.clear();
    collidedCd.clear();
    // Figures with this same targetType are passed over, so it marks the projectile's own side.
    targetType = from ? from->targetType() : std::string();
}

void BulletCollision::countDown() {
    // Runs before life drops, so the list empties on the 22nd update, when life is 21 below its
    // start.
    if (bullet.life < bullet.initLife - IGNORE_FRAMES && !ignore.empty()) ignore.clear();
    // Walks backwards so that erasing an entry doesn't shift those still to be visited. A timer
    // set to 30 by a hit runs out 30 updates later, before that update's collision test.
    for (std::size_t i = collidedCd.size(); i-- > 0;) {
        if (--collidedCd[i] > 0) continue;
        collidedCd.erase(collidedCd.begin() + static_cast<std::ptrdiff_t>(i));
        collided.erase(collided.begin() + static_cast<std::ptrdiff_t>(i));
    }
}

void BulletCollision::checkCollision() {
    const BulletPattern& data = bullet.data;
    TileEntity* cell = bullet.world->tiles.getTileAt(bullet.posX, bullet.posY);
    // Off the map nothing is hit and nothing stops the flight; it goes on until life runs out.
    if (!cell) return;
    if (!cell->walkable && !data.phases) {
        if (data.bounces()) {
            bounce();
            bullet.image->rotation = bullet.movement().internalRotation;
        } else {
            bullet.life = 0;
        }
        return;
    }
    if (cell->sprites.empty()) return;
    bool disc = bullet.texture == DISC;
    // A hit may move figures off this cell or kill them; walk a copy of the handles.
    TileEntity::Figures figures = cell->sprites;
    for (const auto& each : figures) {
        auto* figure = dynamic_cast<Actor*>(each.get());
        if (!figure || figure->isFloorItem() || !figure->image || !figure->image->visible) continue;
        if (figure->dead || figure->bulletInvul > 0 || !figure->ai) continue;
        if (figure->targetType() == targetType && !disc) continue;
        hit(*figure);
        // Without piercing, the first figure handed to hit ends the walk, even if hit ignores it.
        if (!data.pierces || bullet.life <= 0) break;
    }
}

// The step into the wall is already made, so the reversed velocity is added twice. With vx 4, a
// move from 94 to 98 enters column 3; the bounce sets vx to -4 and x to 90, back in column 2.
void BulletCollision::bounce() {
    BulletMovement& flight = bullet.movement();
    double& vx = flight.vx;
    double& vy = flight.vy;
    Image& image = *bullet.image;
    bool columnChanged = bullet.posX != bullet.prevPosX;
    bool rowChanged = bullet.posY != bullet.prevPosY;
    if (columnChanged && rowChanged) {
        vx = -vx;
        image.x += 2 * vx;
        // On a diagonal crossing the horizontal turn is tried first. If the cell beside is a wall
        // as well, the turn is undone exactly and the vertical one is made instead.
        TileEntity* side = bullet.world->tiles.getTileAt(static_cast<int>(image.x / 32), bullet.posY);
        if (side && !side->walkable) {
            vx = -vx;
            image.x += 2 * vx;
            vy = -vy;
            image.y += 2 * vy;
        }
    } else if (columnChanged) {
        vx = -vx;
        image.x += 2 * vx;
    } else if (rowChanged) {
        vy = -vy;
        image.y += 2 * vy;
    }
    // Most movement kinds rebuild their velocity from this angle every frame, so without it the
    // bounce would be lost on the next move.
    flight.internalRotation = flight.velocityRotation();
}

bool BulletCollision::ignores(const Actor& figure) const {
    return holds(ignore, figure) || holds(collided, figure);
}

void BulletCollision::hit(Actor& figure) {
    if (ignores(figure)) return;
    // Holds the figure through damage or an effect that may remove it from the world.
    auto keepAlive = figure.self();
    if (figure.buffs->isActive(ActorBuffs::REPEL)) {
        bounce();
        bullet.image->rotation = bullet.movement().internalRotation;
        // Taking the repeller's side lets the projectile now hit the shooter's side. No damage is
        // done, and life and the re-hit list stay as they are.
        targetType = figure.targetType();
        return;
    }
    WorldContext& world = *bullet.world;
    world.camera.shake(3, 3);
    world.sound.sfx("hit", 0.5);
    std::shared_ptr<Actor> from = bullet.shooter.lock();
    if (!bullet.data.effect.empty()) {
        // An effect replaces the damage and needs no shooter; a plain strike needs one that still
        // exists. In either case the hit is recorded below.
        castEffect(figure);
    } else if (from) {
        strike(figure, from.get());
    }
    bool stops = !bullet.data.pierces || figure.hasModule("impenetrable") || figure.isChampion();
    if (stops) bullet.life = 0;
    collided.push_back(keepAlive);
    collidedCd.push_back(REHIT_FRAMES);
}

void BulletCollision::strike(Actor& figure, Actor* from) {
    WorldContext& w = *bullet.world;
    // With critChance 25, a draw of 0.2 gives 20 and is critical. The flag sits on the shooter
    // while the blow is dealt and is cleared below so it doesn't carry over to the next one.
    if (w.random.random() * 100 <= from->stats->critChance) {
        from->critical = true;
        if (auto* hero = dynamic_cast<Hero*>(from)) hero->conditionReached("critical");
    }
    from->knockback(&figure);
    // This event modifier cancels the damage to monsters but not the knockback or the short
    // invulnerability.
    bool bulletproof = w.isEvent && figure.isMonster() && w.party.eventModifier("bulletproof");
    if (!bulletproof) figure.hurt(*from);
    figure.bulletInvul = INVUL_FRAMES;
    from->critical = false;
}

void BulletCollision::castEffect(Actor& figure) {
    const nlohmann::json* record = Effect::findRecord(*bullet.world, bullet.data.effect);
    if (!record) return;
    Effect effect(&figure, *record, 1, 0);
    effect.cast();
}
