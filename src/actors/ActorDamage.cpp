/*
 * Every loss of life passes `guarded` and then updates the life bar, the raid records and the
 * floating number. `hurt` starts from an attacker, so blowDamage and the protection buff come
 * before the guards and a redirect after them; `damage` starts from a ready amount. Death, life
 * steal and redirected shares go back through the actors' own operations. `die` marks the figure
 * dead at once but takes it off the map later, so `revive` can still bring it back in between.
 */
#include "actors/ActorDamage.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string_view>
#include <utility>

#include "actors/AI.h"
#include "actors/Actor.h"
#include "actors/ActorAnimation.h"
#include "actors/ActorBuffs.h"
#include "actors/ActorFinder.h"
#include "actors/ActorStats.h"
#include "actors/Bullet.h"
#include "actors/LifeBar.h"
#include "actors/Message.h"
#include "base/DelayClock.h"
#include "base/Random.h"
#include "base/Settings.h"
#include "platform/engine/Container.h"
#include "world/SpriteEntityManager.h"
#include "world/WorldCamera.h"
#include "world/WorldContext.h"
#include "world/WorldHand.h"
#include "world/WorldParty.h"
#include "world/WorldRaid.h"
#include "world/WorldSound.h"

namespace {

constexpr std::array<std::pair<std::string_view, double>, 7> BLOCKS{{{"block5", 0.95},
                                                                     {"block10", 0.9},
                                                                     {"block15", 0.85},
                                                                     {"block20", 0.8},
                                                                     {"block25", 0.75},
                                                                     {"block30", 0.7},
                                                                     {"block35", 0.65}}};
constexpr double HERO_ON_HERO = 0.3;
constexpr double PET_DAMAGE = 0.6;
constexpr double REDIRECT_SHARE = 0.7;
constexpr double GUARD_LIFE = 0.9;
constexpr int GUARD_FRAMES = 30;
constexpr double BILLION = 1500000000;

double blockFactor(const Actor& actor) {
    double factor = 1;
    for (const auto& [module, share] : BLOCKS)
        if (actor.hasModule(std::string(module))) factor *= share;
    return factor;
}

double wisdomOf(const Actor& actor, const char* key) {
    return actor.isHeroKind() ? actor.world().party.wisdom(key) : 0;
}

}  // namespace

ActorDamage::ActorDamage(Actor& owner) : actor(owner) {}

double ActorDamage::guarded(double amount) const {
    amount *= blockFactor(actor);
    if (actor.invul > 0) amount = 0;
    // A "unique" figure takes nothing while the enemy list holds more than one figure.
    if (actor.hasModule("unique") && actor.world().figures.enemies.size() > 1) amount = 0;
    return amount;
}

void ActorDamage::recordMonsterDamage(double amount, bool counters) {
    if (!actor.onMonsterSide()) return;
    if (counters) {
        // Large hits go to a second record, counted in billions: 2000000000 is stored there as 2.
        if (amount < BILLION) {
            actor.world().raid.recordMax("maxDamage", amount);
        } else {
            actor.world().raid.recordMax("maxBillionDamage", amount * 0.000000001);
        }
    }
    actor.world().raid.monsterDamaged(amount);
}

// Bonuses build on each other, while a critical is taken from the plain damage. With 100 plain, a
// wisdom of 20 gives 120 and a damage buff of 0.5 gives 180; a critDamage of 150 then adds 150,
// not 270, for 330.
double ActorDamage::blowDamage(Actor& attacker) {
    WorldContext& w = actor.world();
    const double plain = attacker.stats->attackDamage;
    double d = plain;
    d += d * wisdomOf(attacker, "damage") / 100;
    if (attacker.isHeroKind() && actor.isHeroKind()) d *= HERO_ON_HERO;
    d += d * attacker.buffs->activeAmount(ActorBuffs::ATTACK_DAMAGE);
    d += d * attacker.buffs->activeAmount(ActorBuffs::DAMAGE);
    if (attacker.isPet() && w.party.buffActive(ActorBuffs::DAMAGE)) d += d * PET_DAMAGE;
    // The extra volleys are fired while the damage is still being worked out, so they come even if
    // the guards then bring the blow down to 0.
    if (attacker.buffs->isActive(ActorBuffs::LIGHTNING))
        attacker.volleyFrom(actor, "bolt_of_magma", "circleBasic2");
    if (attacker.hasModule("goldenSword") && w.random.random() > 0.9)
        attacker.volleyFrom(actor, "goldflake", "circleSine4");
    if (attacker.critical) {
        double c = attacker.stats->critDamage * 0.01;
        if (actor.buffs->isActive(ActorBuffs::BERSERKER)) c *= 2;
        c += c * wisdomOf(attacker, "critDamage") / 100;
        d += plain * c;
        w.camera.flash(14);
    }
    return d;
}

void ActorDamage::hurt(Actor& attacker) {
    // Both figures are held to the end, because death, life steal and volleys run code that may
    // drop other references to them.
    auto keepAlive = actor.shared_from_this();
    auto attackerAlive = attacker.shared_from_this();
    double d = blowDamage(attacker);
    if (actor.buffs->isActive(ActorBuffs::PROTECTION)) d *= actor.buffs->amount(ActorBuffs::PROTECTION);
    d = guarded(d);
    // Comes after the guards, so the helper gets a share of the reduced hit, which its own guards
    // may lower again.
    d = redirected(d);
    // Keeps a nearly healthy hero from falling to one larger blow. At 95 of 100 life a hit of 200
    // becomes 94, leaving 1 life and 30 frames of immunity.
    if (actor.isHeroKind() && actor.life > GUARD_LIFE * actor.lifeMax && d > actor.life) {
        d = actor.life - 1;
        actor.invul = GUARD_FRAMES;
    }
    // Uses the final damage, so a fully blocked blow steals nothing.
    attacker.lifeSteal(d);
    actor.life -= d;
    actor.lifeBar->update(actor.life, actor.lifeMax, actor.dead);
    actor.animation->animateHurt(attacker.image->x > actor.image->x ? -1 : 1);
    recordMonsterDamage(d, true);
    actor.flee();
    Message::damageTotal(actor.world(), actor, d);
    if (actor.life <= 0 && !actor.dead) actor.die(&attacker);
}

double ActorDamage::redirected(double d) {
    if (!actor.isPartyHero() || actor.onMonsterSide() || d <= 0) return d;
    std::shared_ptr<Actor> guard = actor.finder->findClosestAI(AI::TARGET_HERO, "redirect");
    // The helper must have more life than the share it takes, so this hit cannot use it up. A hit
    // of 100 needs a helper above 70 life and leaves 30 for the hero. The share arrives through
    // `damage`, which does not redirect, so it is not passed on again.
    if (!guard || guard.get() == &actor || guard->life <= REDIRECT_SHARE * d) return d;
    guard->damage(REDIRECT_SHARE * d);
    return d * (1 - REDIRECT_SHARE);
}

void ActorDamage::damage(double amount, bool percent, Actor* attacker) {
    auto keepAlive = actor.shared_from_this();
    WorldContext& w = actor.world();
    // Percent counts from the full life, not from what is left: 10 percent of a lifeMax of 200 is
    // 20.
    if (percent) amount = actor.lifeMax * amount / 100;
    amount = guarded(amount);
    actor.life -= amount;
    actor.lifeBar->update(actor.life, actor.lifeMax, actor.dead);
    recordMonsterDamage(amount, false);
    actor.flee();
    actor.animation->animateHurt(actor.bodyImage->scaleX < 0 ? -1 : 1);
    w.sleep = 1;
    Message::damageTotal(w, actor, amount);
    w.sound.sfx("hit", 0.2);
    // Death follows here only when an attacker is given.
    if (actor.life <= 0 && attacker && !actor.dead) actor.die(attacker);
}

void ActorDamage::heal(double amount, bool percent, bool sfx) {
    // The dead are not healed; only `revive` clears the flag.
    if (actor.dead) return;
    WorldContext& w = actor.world();
    if (percent) amount = actor.lifeMax * amount / 100;
    actor.life += amount;
    // Recorded before the cap: a heal of 20 at 95 of 100 life counts as 20, though life stops at
    // 100.
    if (actor.isHeroKind()) w.raid.recordMax("maxHeal", amount);
    actor.life = std::min(actor.life, actor.lifeMax);
    actor.lifeBar->update(actor.life, actor.lifeMax, actor.dead);
    if (sfx) w.sound.sfx("heal", 1);
    if (amount != 0) Message::healTotal(w, actor, amount);
}

void ActorDamage::lifeSteal(double amount) {
    double share = actor.stats->lifeSteal;
    if (amount <= 0 || share == 0) return;
    if (share > 0) {
        // A negative share costs the attacker life instead: -10 on a hit of 50 takes 5, with the
        // attacker named as its own attacker, so it can die of it.
        actor.heal(amount * share / 100, false, false);
    } else {
        actor.damage(amount * -share / 100, false, &actor);
    }
}

bool ActorDamage::takeHandBlow(double toughness) {
    if (!actor.ai || actor.ai->targetType != AI::TARGET_HERO) return false;
    if (!actor.image->visible || actor.life <= 0) return false;
    WorldContext& w = actor.world();
    double handLevel = w.hand.handLevel();
    // Grows with the square of the hand level: at level 10 the factor is 2 + 18.5 = 20.5. A charge
    // of 100 gives the full amount.
    double amount = w.settings.clickDamage * (2 + 0.185 * handLevel * handLevel) * w.hand.handCharge() / 100;
    if (toughness != 1) amount /= toughness;
    auto keepAlive = actor.shared_from_this();
    if (actor.life <= amount) {
        // Counts as a last hit only on a figure already wounded, not when one blow takes it from
        // full life.
        if (actor.life < actor.lifeMax) w.hand.handLastHit();
        actor.die();
    } else {
        actor.damage(amount);
    }
    return true;
}

int ActorDamage::killExperience(int ascension) const {
    double r1 = ascension + 1.0;
    // Level 10 gives 20 at ascension 0 and 10 * 9 * 2 = 180 at ascension 2.
    return static_cast<int>(actor.level * r1 * r1 * 2);
}

void ActorDamage::die(Actor* killer) {
    auto keepAlive = actor.shared_from_this();
    WorldContext& w = actor.world();
    // Runs before the fire volley below, so that only earlier projectiles get their life cut
    // short.
    killBullets();
    if (w.isEvent && w.party.eventModifier("flames")) actor.volleyFrom(actor, "fire", "circle7");
    actor.life = 0;
    actor.lifeBar->update(actor.life, actor.lifeMax, true);
    if (killer) {
        auto killerAlive = killer->shared_from_this();
        killer->getExperience(killExperience(w.party.ascension()));
        killer->checkLevelUp();
    }
    actor.dead = true;
    if (w.state == WorldContext::STATE_DUNGEON && !actor.silentDeath()) w.sound.sfx("die", 0.3);
    // A weak reference does not keep the figure alive during the delay. The call checks `dead`
    // again, so a figure revived meanwhile stays on the map.
    std::weak_ptr<SpriteEntity> weak = actor.weak_from_this();
    w.delays.delayedCall(Actor::REMOVE_DELAY, [weak] {
        auto held = std::static_pointer_cast<Actor>(weak.lock());
        if (held && held->dead && held->leavesMapOnDeath() && held->onMap()) held->remove();
    });
}

void ActorDamage::killBullets() {
    int k = 0;
    for (const auto& bullet : actor.world().bulletList) {
        // The projectiles get lives of 8, 10, 12 and so on, in list order, so they end one after
        // another.
        if (bullet && bullet->shooter.lock().get() == &actor) bullet->life = 6 + 2 * ++k;
    }
}

void ActorDamage::revive() {
    if (actor.ai) actor.ai->clear();
    actor.image->alpha = 1;
    actor.image->scaleX = actor.image->scaleY = 1;
    actor.image->rotation = 0;
    // Only a figure that had fallen gets its full life back; a living one keeps what it has and
    // just has its picture and AI reset.
    if (actor.life <= 0 || actor.dead) {
        actor.life = actor.lifeMax;
        actor.lifeBar->update(actor.life, actor.lifeMax, false);
    }
    actor.dead = false;
}

void ActorDamage::levelUp(int levels, bool showMessage) {
    if (levels <= 0) return;
    actor.stats->levelUp(levels);
    actor.level += levels;
    // Experience is paid only for levels gained with a message. The level is raised before the
    // loop, so each pass uses the new one.
    if (showMessage) {
        for (int i = 0; i < levels; ++i) {
            // The fraction of the difference is dropped: 30 - 14.5 leaves 15.
            double rule = actor.level * actor.level * 0.5 + 10;
            actor.experience = static_cast<int>(std::trunc(actor.experience - rule));
            if (actor.experience < 0) actor.experience = 0;
        }
    }
    if (!actor.dead) actor.lifeBar->update(actor.life, actor.lifeMax, actor.dead);
}
