#include "actors/AIModules.h"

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

bool busy(const Actor& figure) {
    return figure.attacking || (figure.ai && figure.ai->target());
}

}  // namespace

AIModules::AIModules(AI& owner) : ai(owner) {}

bool AIModules::wears(const std::string& itemId) const {
    return ai.actor->isHeroKind() && static_cast<const Hero&>(*ai.actor).isWearing(itemId);
}

void AIModules::loveStep() {
    Actor& actor = *ai.actor;
    if (!ai.hasModule("love") || ai.targetting == "item" || actor.attacking || !actor.finder) return;
    std::shared_ptr<Actor> beloved = actor.finder->findClosestWearer(LOVE_RING);
    if (!beloved || ai.pathHelper->tryTarget(beloved.get()).size() <= LOVE_DISTANCE) return;
    ai.attackTarget.reset();
    ai.lastSearch = 0;
    ai.moveTarget = AI::Cell{beloved->posX, beloved->posY};
    ai.setState(AI::STATE_MOVE);
}

void AIModules::followStep() {
    Actor& actor = *ai.actor;
    if (ai.state == AI::STATE_SEARCH || !ai.hasModule("follow") || wears(LEADER_RING) ||
        ai.targetting == "item")
        return;
    if (busy(actor) || !actor.finder) return;
    std::shared_ptr<Actor> leader = actor.finder->findClosestWearer(LEADER_RING);
    // Without a leader there is nobody to follow.
    if (!leader) return;
    if (busy(*leader)) {
        ai.setState(AI::STATE_SEARCH);
        return;
    }
    ai.lastSearch = 0;
    if (leader->ai && leader->ai->prevStep)
        ai.moveTarget = *leader->ai->prevStep;
    else
        ai.moveTarget = AI::Cell{leader->posX, leader->posY};
    ai.setState(AI::STATE_MOVE);
}

void AIModules::rangeStep() {
    Actor& actor = *ai.actor;
    if (!ai.hasModule("range") || !actor.stats || actor.stats->range < RANGE_REACH || actor.attacking) return;
    std::shared_ptr<Actor> chosen = ai.target();
    if (!chosen || ai.rangeCd > 0) return;
    if (ai.pathHelper->tryPathTo(chosen->posX, chosen->posY).size() >= RANGE_RETREAT) return;
    ai.rangeCd = AI::RANGE_COOLDOWN;
    ai.attackTarget.reset();
    const LevelInfo& info = *actor.world().level.levelInfo;
    const std::optional<LevelInfo::Coord>& stairs = actor.isHeroKind() ? info.upStairs : info.downStairs;
    if (!stairs) return;
    ai.moveTarget = AI::Cell{stairs->x, stairs->y};
    if (stairs->x != actor.posX && stairs->y != actor.posY) ai.setState(AI::STATE_MOVE);
}
