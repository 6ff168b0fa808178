// The behaviour-module steps that a wake-up of AI runs around its state handler: "love" and
// "follow" before it, "range" after it.
#include "actors/AI.h"
#include "actors/Actor.h"
#include "actors/ActorFinder.h"
#include "actors/ActorStats.h"
#include "actors/Hero.h"
#include "world/LevelManager.h"
#include "world/PathHelper.h"
#include "world/WorldContext.h"

namespace {

constexpr const char* LOVE_RING = "ring_gold_magenta";
constexpr const char* LEADER_RING = "ring_king";
constexpr std::size_t LOVE_DISTANCE = 6;
constexpr std::size_t RANGE_RETREAT = 4;
constexpr int RANGE_REACH = 4;

// A floor item held as target counts as well, so a leader going for loot is busy too.
bool busy(const Actor& figure) {
    return figure.attacking || (figure.ai && figure.ai->target());
}

}  // namespace

// The kind check comes first because the cast is only valid for a hero.
bool AI::wears(const std::string& itemId) const {
    return actor->isHeroKind() && static_cast<const Hero&>(*actor).isWearing(itemId);
}

void AI::loveStep() {
    if (!hasModule("love") || targetting == "item" || actor->attacking || !actor->finder) return;
    std::shared_ptr<Actor> beloved = actor->finder->findClosestWearer(LOVE_RING);
    // Distance is the path length: at 6 cells the actor stays with its own business, at 7 it
    // starts walking.
    if (!beloved || pathHelper->tryTarget(beloved.get()).size() <= LOVE_DISTANCE) return;
    // Without a target the move handler cannot turn to an attack, and the restarted lastSearch
    // keeps it walking.
    attackTarget.reset();
    lastSearch = 0;
    moveTarget = Cell{beloved->posX, beloved->posY};
    setState(STATE_MOVE);
}

void AI::followStep() {
    if (state == STATE_SEARCH || !hasModule("follow") || wears(LEADER_RING) || targetting == "item") return;
    if (busy(*actor) || !actor->finder) return;
    std::shared_ptr<Actor> leader = actor->finder->findClosestWearer(LEADER_RING);
    // Without a leader there is nobody to follow.
    if (!leader) return;
    // A fighting leader releases its followers, who then search for targets of their own.
    if (busy(*leader)) {
        setState(STATE_SEARCH);
        return;
    }
    // Renewed on each wake-up spent following, so the walk does not time out.
    lastSearch = 0;
    if (leader->ai && leader->ai->prevStep)
        moveTarget = *leader->ai->prevStep;
    else
        moveTarget = Cell{leader->posX, leader->posY};
    setState(STATE_MOVE);
}

void AI::rangeStep() {
    if (!hasModule("range") || !actor->stats || actor->stats->range < RANGE_REACH || actor->attacking) return;
    std::shared_ptr<Actor> chosen = target();
    // The cooldown drops by one at the start of a wake-up: set to 5, it reaches 0 on the fifth
    // wake-up after, which may retreat again.
    if (!chosen || rangeCd > 0) return;
    if (pathHelper->tryPathTo(chosen->posX, chosen->posY).size() >= RANGE_RETREAT) return;
    // Set before the stairs are looked up, so a level without the wanted stairs still uses up the
    // cooldown and the target.
    rangeCd = RANGE_COOLDOWN;
    attackTarget.reset();
    const LevelInfo& info = *world().level.levelInfo;
    // Heroes back off towards the way they came, other figures towards the stairs down.
    const std::optional<LevelInfo::Coord>& stairs = actor->isHeroKind() ? info.upStairs : info.downStairs;
    if (!stairs) return;
    moveTarget = Cell{stairs->x, stairs->y};
    if (stairs->x != actor->posX && stairs->y != actor->posY) setState(STATE_MOVE);
}
