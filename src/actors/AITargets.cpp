// Target choice of AI: what the party side and the monster side go for when they search.
#include "actors/AI.h"
#include "actors/Actor.h"
#include "actors/ActorFinder.h"
#include "platform/engine/Container.h"
#include "world/LevelManager.h"
#include "world/PathHelper.h"
#include "world/SpriteEntityManager.h"
#include "world/TileEntity.h"
#include "world/TileEntityManager.h"
#include "world/WorldAreas.h"
#include "world/WorldContext.h"
#include "world/WorldHand.h"
#include "world/WorldHud.h"

namespace {

// The reach within which a monster prefers a taunting hero to the closest one.
constexpr std::size_t TAUNT_REACH = 4;

bool usable(const std::shared_ptr<Actor>& found, const AI& ai) {
    return found && !found->dead && ai.canView(*found);
}

}  // namespace

std::shared_ptr<Actor> AI::getTarget(const std::string& type) {
    if (!actor->finder) return nullptr;
    // Held for the search: the chosen target may die while the search goes on.
    std::shared_ptr<SpriteEntity> keepAlive = actor->shared_from_this();
    return type == TARGET_HERO ? monsterSideTarget() : partySideTarget();
}

void AI::aimAt(const std::shared_ptr<Actor>& chosen) {
    attackTarget = chosen;
    if (!chosen) return;
    moveTarget = Cell{chosen->posX, chosen->posY};
    setState(canAttack(*chosen) ? STATE_ATTACK : STATE_MOVE);
}

std::shared_ptr<Actor> AI::partySideTarget() {
    ActorFinder& finder = *actor->finder;
    lastSearch = 0;
    moveTarget.reset();
    std::shared_ptr<Actor> chosen = finder.findClosestAI(ActorFinder::TYPE_ENEMY, "taunt");
    if (!chosen) {
        bool preferring = true;
        if (hasModule("focus"))
            chosen = finder.findLowestHealth(ActorFinder::TYPE_ENEMY);
        else if (hasModule("assassin"))
            chosen = finder.findHighestDPS(ActorFinder::TYPE_ENEMY);
        else if (hasModule("sniper"))
            chosen = finder.findClosestRanged(ActorFinder::TYPE_ENEMY);
        else
            preferring = false;
        if (!preferring || !usable(chosen, *this)) chosen = finder.findClosest(ActorFinder::TYPE_ENEMY);
    }
    if (chosen && chosen->hasModule("unique") && finder.countAll(ActorFinder::TYPE_ENEMY) > 1)
        chosen = finder.findClosest(ActorFinder::TYPE_ENEMY);
    attackTarget.reset();
    if (chosen) {
        targetting = "enemy";
        aimAt(chosen);
    }
    const bool hero = actor->isHeroKind();
    if (hero && (!chosen || hasModule("looter"))) goForLoot(true);
    if (!moveTarget) {
        if (std::optional<ActorFinder::Cell> door = finder.findClosestDoor()) {
            targetting = "door";
            moveTarget = Cell{door->x, door->y};
            setState(STATE_MOVE);
        }
    }
    SpriteEntityManager& figures = world().figures;
    const LevelInfo& info = *world().level.levelInfo;
    if (!target() && !moveTarget && !figures.enemies.empty()) {
        // The party always finds the last monsters, hidden or not.
        const std::shared_ptr<Actor>& first = figures.enemies.front();
        if (first->image) first->image->visible = true;
        moveTarget = Cell{first->posX, first->posY};
        setState(STATE_MOVE);
    } else if (Cell place; !world().isArena && !moveTarget && hero && inHub() && hubPlace(place)) {
        // In the hub the walk of "next" goes to the party hero's place or to a tapped door,
        // whether or not a floor left its stairs behind.
        moveTarget = place;
        setState(STATE_NEXT);
    } else if (!world().isArena && !moveTarget && hero && info.downStairs) {
        targetting = "stairs";
        moveTarget = Cell{info.downStairs->x, info.downStairs->y};
        setState(STATE_NEXT);
    }
    if (!moveTarget) setState(STATE_IDLE);
    if (hasModule("believer")) believerStep();
    return target();
}

void AI::goForLoot(bool asHero) {
    std::shared_ptr<Actor> item = actor->finder->findClosest(ActorFinder::TYPE_ITEM);
    if (item && item->onMap()) {
        if (asHero) targetting = "item";
        attackTarget = item;
        moveTarget = Cell{item->posX, item->posY};
        tryAttack();
    }
    setState(STATE_MOVE);
}

void AI::believerStep() {
    if (state == STATE_NEXT) return;
    const std::optional<Cell> touched = world().hand.handLastTouched();
    if (!touched) return;
    const TileEntity* cell = world().tiles.getTileAt(touched->first, touched->second);
    if (!cell || !cell->walkable) return;
    moveTarget = *touched;
    if (touched->first != actor->posX && touched->second != actor->posY) setState(STATE_MOVE);
}

std::shared_ptr<Actor> AI::monsterSideTarget() {
    ActorFinder& finder = *actor->finder;
    lastSearch = 0;
    moveTarget.reset();
    std::shared_ptr<Actor> chosen = finder.findClosestAI(ActorFinder::TYPE_HERO, "taunt");
    if (!chosen || !canView(*chosen) || pathHelper->tryTarget(chosen.get()).size() > TAUNT_REACH)
        chosen = finder.findClosest(ActorFinder::TYPE_HERO);
    attackTarget.reset();
    aimAt(chosen);
    if (!moveTarget || (chosen && !canView(*chosen)) || !chosen) setState(STATE_IDLE);
    if (hasModule("looter") && !actor->isHeroKind()) goForLoot(false);
    return target();
}
