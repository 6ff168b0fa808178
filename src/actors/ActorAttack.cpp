/*
 * Runs an attack in two halves that meet through the actor's fields. startAttack stores the
 * target, rolls the critical and sets `sleep` to the wind-up; executeAttack looks the target up
 * again, sets the recovery and shoots or strikes. A push involves two actors: knockback on the
 * striker picks the direction, knockedBack on the other stores it, and knockWalk spends the cells.
 * Cells left over after a wall stay on the pushed actor for knockbackBounce.
 */
#include "actors/ActorAttack.h"

#include <cmath>
#include <cstdlib>

#include "actors/AI.h"
#include "actors/Actor.h"
#include "actors/ActorAnimation.h"
#include "actors/ActorBuffs.h"
#include "actors/ActorStats.h"
#include "base/Random.h"
#include "world/TileEntity.h"
#include "world/TileEntityManager.h"
#include "world/WorldCamera.h"
#include "world/WorldContext.h"
#include "world/WorldParty.h"
#include "world/WorldSound.h"

namespace {

constexpr const char* MODULE_HEAVY = "heavy";
constexpr const char* MODULE_FEINTER = "feinter";
constexpr double PET_FURY = 0.4;

}  // namespace

ActorAttack::ActorAttack(Actor& owner) : actor(owner) {}

// In percent. Figures that are not heroes get 0, which leaves their stats unchanged in the
// formulas below.
double ActorAttack::wisdom(const std::string& key) const {
    return actor.isHeroKind() ? actor.world().party.wisdom(key) : 0;
}

double ActorAttack::attackRate() const {
    double rate = actor.stats->attackSpeed;
    return rate + rate * wisdom(ActorStats::ATTACK_SPEED) / 100;
}

// In frames: a rate of 2 gives 60 / (2.5 * 2) = 12, before the buffs. Figures with a bullet
// pattern use their plain attackSpeed instead, so 2 gives 30.
int ActorAttack::windUpPause() const {
    const ActorStats& stats = *actor.stats;
    const ActorBuffs& buffs = *actor.buffs;
    double pause = stats.bulletPattern.empty() ? 60 / (2.5 * ActorStats::positiveSpeed(attackRate()))
                                               : 60 / ActorStats::positiveSpeed(stats.attackSpeed);
    pause -= pause * buffs.activeAmount(ActorBuffs::FURY);
    if (actor.isPet() && actor.world().party.buffActive(ActorBuffs::FURY)) pause -= pause * PET_FURY;
    // These amounts multiply the pause, so 0.5 halves it. The check is needed because `amount`
    // returns 0 for a buff never given, which would wipe out the pause.
    if (buffs.isActive(ActorBuffs::ATTACK_SPEED)) pause *= buffs.amount(ActorBuffs::ATTACK_SPEED);
    if (buffs.isActive(ActorBuffs::BERSERKER)) pause *= buffs.amount(ActorBuffs::BERSERKER);
    return ActorStats::boundedPause(pause);
}

int ActorAttack::recoveryPause() const {
    const ActorBuffs& buffs = *actor.buffs;
    // Pattern shooters have their whole interval in the wind-up, so nothing is added after the
    // shot.
    if (!actor.stats->bulletPattern.empty()) return 0;
    double pause = 60 / (1.5 * ActorStats::positiveSpeed(attackRate()));
    if (buffs.isActive(ActorBuffs::ATTACK_SPEED)) pause *= buffs.amount(ActorBuffs::ATTACK_SPEED);
    if (buffs.isActive(ActorBuffs::BERSERKER)) pause *= buffs.amount(ActorBuffs::BERSERKER);
    return ActorStats::boundedPause(pause);
}

void ActorAttack::startAttack(const std::shared_ptr<Actor>& target) {
    AI* ai = actor.ai.get();
    // A missing or lifeless target ends the attempt before `attacking`, `sleep` or the critical
    // flag is touched.
    if (!target || target->life <= 0) {
        if (ai) ai->attackTarget.reset();
        return;
    }
    if (ai) ai->attackTarget = target;
    actor.attacking = true;
    actor.critical = false;
    double chance = actor.stats->critChance;
    // The bonus is relative: a chance of 20 with a wisdom of 50 becomes 30, not 70.
    chance += chance * wisdom(ActorStats::CRIT_CHANCE) / 100;
    if (actor.world().random.random() * 100 <= chance) actor.critical = true;
    actor.sleep = windUpPause();
    actor.faceTarget(*target);
    if (target->ai && target->ai->state == AI::STATE_IDLE) target->ai->setState(AI::STATE_ATTACK);
    actor.animation->animateAttack(target->x > actor.x ? -1.5 : 1.5);
}

void ActorAttack::executeAttack() {
    auto keepAlive = actor.shared_from_this();
    std::shared_ptr<Actor> target = actor.ai ? actor.ai->target() : nullptr;
    // The target may have died or vanished during the wind-up. Then no blow falls, no recovery is
    // set and the AI forgets it.
    if (target && !target->dead && !actor.dead) {
        actor.totalAttacks += 1;
        actor.faceTarget(*target);
        actor.sleep = recoveryPause();
        if (actor.stats->ranged()) {
            actor.shootBullet();
        } else {
            meleeHit(*target);
        }
    } else if (actor.ai) {
        actor.ai->attackTarget.reset();
    }
    // Stands outside the target check, so the step is also asked for when no blow fell.
    if (actor.hasModule(MODULE_FEINTER)) {
        actor.lastMoveRandom = Actor::RANDOM_STEP_GAP + 1;
        actor.moveRandom();
    }
    actor.attacking = false;
}

void ActorAttack::meleeHit(Actor& target) {
    WorldContext& w = actor.world();
    const ActorStats& stats = *actor.stats;
    // The push comes before `hurt`, so the target is moved while it still lives, even by a killing
    // blow.
    actor.knockback(&target, stats.knockback);
    actor.animation->animateAttack(target.x > actor.x ? -1 : 1);
    actor.tick += static_cast<int>(2 * stats.attackSpeed);
    w.camera.shake(3, 3);
    if (actor.critical) {
        w.camera.shake(5, 7);
        w.sound.sfx("hit", 0.9);
    } else {
        w.sound.sfx("hit", 0.5);
    }
    if (actor.hasModule("hellswrath")) actor.volleyFrom(target, stats.bullet, "hellswrath");
    if (actor.hasModule("skull")) actor.volleyFrom(target, stats.bullet, "spin8");
    if (actor.hasModule("plasma") && w.random.random() > 0.66) actor.volleyFrom(target, "electric", "thor");
    target.hurt(actor);
    // Cleared only after `hurt`, because blowDamage reads the flag to add the critical damage.
    actor.critical = false;
    if (target.dead && actor.ai) actor.ai->attackTarget.reset();
}

void ActorAttack::stun(bool speak) {
    double step = 60 / ActorStats::positiveSpeed(actor.stats->moveSpeed);
    // A figure already waiting longer than one step is left alone, so stuns do not add up. With a
    // move speed of 2 a step is 30 frames, and a new stun takes hold only at 30 or fewer left.
    if (actor.sleep > step) return;
    actor.attacking = false;
    if (speak && actor.ai) actor.ai->speak("STUNNED!");
    actor.sleep = ActorStats::boundedPause(step + STUN_FRAMES, 0);
}

// The cell that proves to be a wall also uses up one of the cells. A push of 5 with two free cells
// walks 2, meets the wall on the third and keeps 2, now with the direction reversed.
std::pair<int, bool> ActorAttack::knockWalk() {
    TileEntityManager& tiles = actor.world().tiles;
    const std::pair<int, int> direction = actor.knockBackDir;
    int counted = 0;
    bool wall = false;
    while (actor.remainingKnockback > 0 && !wall) {
        --actor.remainingKnockback;
        TileEntity* next = tiles.getTileAt(actor.posX + direction.first * (counted + 1),
                                           actor.posY + direction.second * (counted + 1));
        if (!next || !next->walkable) {
            wall = true;
        } else {
            ++counted;
        }
    }
    if (counted > 0)
        actor.moveTo(actor.posX + direction.first * counted, actor.posY + direction.second * counted);
    if (wall) actor.knockBackDir = {-actor.knockBackDir.first, -actor.knockBackDir.second};
    return {counted, wall};
}

void ActorAttack::knockback(Actor* target, int cells) {
    std::shared_ptr<Actor> held = target ? target->self() : (actor.ai ? actor.ai->target() : nullptr);
    if (cells == 0) cells = actor.stats->knockback;
    if (!held || cells == 0 || held->hasModule(MODULE_HEAVY)) return;
    int columns = held->posX - actor.posX;
    int rows = held->posY - actor.posY;
    // The longer distance picks the axis; a tie goes along the columns.
    bool alongRows = std::abs(rows) > std::abs(columns);
    int difference = alongRows ? rows : columns;
    // A positive count pushes away and a negative one pulls closer: a target 3 columns to the
    // right gets step 1 for 2 cells and -1 for -2.
    int step = (difference > 0) == (cells > 0) && difference != 0 ? 1 : -1;
    held->knockedBack(alongRows ? std::pair{0, step} : std::pair{step, 0}, std::abs(cells));
}

void ActorAttack::knockedBack(std::pair<int, int> direction, int cells) {
    actor.knockBackDir = direction;
    actor.remainingKnockback = cells;
    auto [counted, wall] = knockWalk();
    // With a wall right beside it the actor keeps its pause and its AI state, but the direction is
    // already reversed for the bounce.
    if (counted == 0) return;
    double wait = 60 / ActorStats::positiveSpeed(actor.stats->moveSpeed) / 2;
    actor.sleep = wall ? WALL_KNOCK_WAIT : ActorStats::boundedPause(wait, 0);
    if (actor.ai) actor.ai->clear();
}

void ActorAttack::knockbackBounce() {
    if (actor.remainingKnockback <= 0) return;
    auto keepAlive = actor.shared_from_this();
    auto [counted, wall] = knockWalk();
    if (counted == 0) return;
    double wait = 60 / ActorStats::positiveSpeed(actor.stats->moveSpeed) / 2;
    // After another wall the wait is a quarter as long: at a move speed of 2 it is 15 / 4 = 3.75
    // instead of 15, before bounding.
    actor.sleep = ActorStats::boundedPause(wall ? std::floor(wait) / 4 : wait, 0);
    if (actor.ai) actor.ai->clear();
}
