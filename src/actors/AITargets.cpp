/*
 * Chooses what an actor goes for and writes it into its AI as attackTarget, moveTarget, targetting
 * and state. Each side first clears moveTarget, so an empty one later on means that no goal has
 * been found yet, and the party's fallbacks test for that. The party goes from enemies to loot,
 * doors and a last goal; monsters look for a hero and may then turn to loot. Later steps can
 * replace what earlier ones set, so their order decides the outcome.
 */
#include "actors/AITargets.h"

#include "actors/AI.h"
#include "actors/AINext.h"
#include "actors/Actor.h"
#include "actors/ActorFinder.h"
#include "platform/engine/Container.h"
#include "world/LevelManager.h"
#include "world/PathHelper.h"
#include "world/SpriteEntityManager.h"
#include "world/TileEntity.h"
#include "world/TileEntityManager.h"
#include "world/WorldContext.h"
#include "world/WorldHand.h"

namespace {

// The reach within which a monster prefers a taunting hero to the closest one.
constexpr std::size_t TAUNT_REACH = 4;

// A preferred target has to be alive and in view, or the party side takes the closest enemy
// instead.
bool usable(const std::shared_ptr<Actor>& found, const AI& ai) {
    return found && !found->dead && ai.canView(*found);
}

}  // namespace

AITargets::AITargets(AI& owner, const AINext& walk) : ai(owner), next(walk) {}

std::shared_ptr<Actor> AITargets::getTarget(const std::string& type) {
    if (!ai.actor->finder) return nullptr;
    // Held for the search: the chosen target may die while the search goes on.
    std::shared_ptr<SpriteEntity> keepAlive = ai.actor->shared_from_this();
    return type == AI::TARGET_HERO ? monsterSideTarget() : partySideTarget();
}

// A null choice only clears the target; goal and state stay with the caller.
void AITargets::aimAt(const std::shared_ptr<Actor>& chosen) {
    ai.attackTarget = chosen;
    if (!chosen) return;
    ai.moveTarget = AI::Cell{chosen->posX, chosen->posY};
    ai.setState(ai.canAttack(*chosen) ? AI::STATE_ATTACK : AI::STATE_MOVE);
}

std::shared_ptr<Actor> AITargets::partySideTarget() {
    ActorFinder& finder = *ai.actor->finder;
    ai.lastSearch = 0;
    ai.moveTarget.reset();
    // A taunting enemy comes before every module preference and is taken without a check of view
    // or distance.
    std::shared_ptr<Actor> chosen = finder.findClosestAI(ActorFinder::TYPE_ENEMY, "taunt");
    if (!chosen) {
        bool preferring = true;
        // With several of these modules the first match wins: focus, then assassin, then sniper.
        if (ai.hasModule("focus"))
            chosen = finder.findLowestHealth(ActorFinder::TYPE_ENEMY);
        else if (ai.hasModule("assassin"))
            chosen = finder.findHighestDPS(ActorFinder::TYPE_ENEMY);
        else if (ai.hasModule("sniper"))
            chosen = finder.findClosestRanged(ActorFinder::TYPE_ENEMY);
        else
            preferring = false;
        if (!preferring || !usable(chosen, ai)) chosen = finder.findClosest(ActorFinder::TYPE_ENEMY);
    }
    // A "unique" enemy is put off while others are counted, though it is still chosen if it is the
    // closest.
    if (chosen && chosen->hasModule("unique") && finder.countAll(ActorFinder::TYPE_ENEMY) > 1)
        chosen = finder.findClosest(ActorFinder::TYPE_ENEMY);
    ai.attackTarget.reset();
    if (chosen) {
        ai.targetting = "enemy";
        aimAt(chosen);
    }
    const bool hero = ai.actor->isHeroKind();
    // A hero with nothing to fight looks for loot; a looter does so even with an enemy chosen, and
    // an item then replaces that enemy as goal.
    if (hero && (!chosen || ai.hasModule("looter"))) goForLoot(true);
    if (!ai.moveTarget) {
        if (std::optional<ActorFinder::Cell> door = finder.findClosestDoor()) {
            ai.targetting = "door";
            ai.moveTarget = AI::Cell{door->x, door->y};
            ai.setState(AI::STATE_MOVE);
        }
    }
    lastGoal(hero);
    if (!ai.moveTarget) ai.setState(AI::STATE_IDLE);
    // Comes last so that a touched cell can override the goal found above.
    if (ai.hasModule("believer")) believerStep();
    return ai.target();
}

// Tries the first listed enemy, then the hub place, then the stairs down; each is used only while
// moveTarget is empty.
void AITargets::lastGoal(bool hero) {
    WorldContext& w = ai.actor->world();
    SpriteEntityManager& figures = w.figures;
    const LevelInfo& info = *w.level.levelInfo;
    const bool inHub = w.state == WorldContext::STATE_HUB;
    if (!ai.target() && !ai.moveTarget && !figures.enemies.empty()) {
        // The party always finds the last monsters, hidden or not.
        const std::shared_ptr<Actor>& first = figures.enemies.front();
        if (first->image) first->image->visible = true;
        ai.moveTarget = AI::Cell{first->posX, first->posY};
        // hubPlace stands last in the condition because it fills in place, which is used only when
        // all the other tests have passed.
        ai.setState(AI::STATE_MOVE);
    } else if (AI::Cell place; !w.isArena && !ai.moveTarget && hero && inHub && next.hubPlace(place)) {
        // In the hub the walk of "next" goes to the party hero's place or to a tapped door,
        // whether or not a floor left its stairs behind.
        ai.moveTarget = place;
        ai.setState(AI::STATE_NEXT);
    } else if (!w.isArena && !ai.moveTarget && hero && info.downStairs) {
        ai.targetting = "stairs";
        ai.moveTarget = AI::Cell{info.downStairs->x, info.downStairs->y};
        ai.setState(AI::STATE_NEXT);
    }
}

void AITargets::goForLoot(bool asHero) {
    std::shared_ptr<Actor> item = ai.actor->finder->findClosest(ActorFinder::TYPE_ITEM);
    if (item && item->onMap()) {
        // The love and follow steps leave an actor with this setting alone, so they do not pull a
        // hero away from the item.
        if (asHero) ai.targetting = "item";
        ai.attackTarget = item;
        ai.moveTarget = AI::Cell{item->posX, item->posY};
        // An item underfoot is picked up right here, which runs a nested wake-up. One further off
        // is dropped as target, and the walk goes on through moveTarget.
        ai.tryAttack();
    }
    // Set even when no item was found, replacing an attack state chosen earlier.
    ai.setState(AI::STATE_MOVE);
}

void AITargets::believerStep() {
    // A walk to the stairs or to a hub place is not diverted.
    if (ai.state == AI::STATE_NEXT) return;
    WorldContext& w = ai.actor->world();
    const std::optional<AI::Cell> touched = w.hand.handLastTouched();
    if (!touched) return;
    const TileEntity* cell = w.tiles.getTileAt(touched->first, touched->second);
    if (!cell || !cell->walkable) return;
    ai.moveTarget = *touched;
    if (touched->first != ai.actor->posX && touched->second != ai.actor->posY) ai.setState(AI::STATE_MOVE);
}

std::shared_ptr<Actor> AITargets::monsterSideTarget() {
    ActorFinder& finder = *ai.actor->finder;
    ai.lastSearch = 0;
    ai.moveTarget.reset();
    std::shared_ptr<Actor> chosen = finder.findClosestAI(ActorFinder::TYPE_HERO, "taunt");
    // A taunt works only in view and within 4 path cells; at 5 the monster turns to the closest
    // hero.
    if (!chosen || !ai.canView(*chosen) || ai.pathHelper->tryTarget(chosen.get()).size() > TAUNT_REACH)
        chosen = finder.findClosest(ActorFinder::TYPE_HERO);
    ai.attackTarget.reset();
    aimAt(chosen);
    // Overrides the state set while aiming: a hero out of view stays stored as target, but the
    // monster idles until it searches again.
    if (!ai.moveTarget || (chosen && !ai.canView(*chosen)) || !chosen) ai.setState(AI::STATE_IDLE);
    if (ai.hasModule("looter") && !ai.actor->isHeroKind()) goForLoot(false);
    return ai.target();
}
