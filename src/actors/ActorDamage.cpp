// The operations of Actor that change life and levels: hits, direct damage, healing, life
// steal, death with its kill experience, revival, the gold drop and the level rule.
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
#include "actors/Effect.h"
#include "actors/Item.h"
#include "actors/LifeBar.h"
#include "actors/Message.h"
#include "base/DelayClock.h"
#include "base/Embed.h"
#include "base/Random.h"
#include "platform/engine/Container.h"
#include "world/SpriteEntityManager.h"
#include "world/TileEntity.h"
#include "world/TileEntityManager.h"
#include "world/WorldCamera.h"
#include "world/WorldContext.h"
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

// Blocks, immunity and "unique": the guards every kind of damage passes.
static double guarded(const Actor& actor, double amount) {
    amount *= blockFactor(actor);
    if (actor.invul > 0) amount = 0;
    if (actor.hasModule("unique") && actor.world().figures.enemies.size() > 1) amount = 0;
    return amount;
}

static void recordMonsterDamage(Actor& actor, double amount, bool counters) {
    if (!actor.onMonsterSide()) return;
    if (counters) {
        if (amount < BILLION) {
            actor.world().raid.recordMax("maxDamage", amount);
        } else {
            actor.world().raid.recordMax("maxBillionDamage", amount * 0.000000001);
        }
    }
    actor.world().raid.monsterDamaged(amount);
}

void Actor::hurt(Actor& attacker) {
    auto keepAlive = shared_from_this();
    auto attackerAlive = attacker.shared_from_this();
    WorldContext& w = world();
    const double plain = attacker.stats->attackDamage;
    double d = plain;
    d += d * wisdomOf(attacker, "damage") / 100;
    if (attacker.isHeroKind() && isHeroKind()) d *= HERO_ON_HERO;
    d += d * attacker.buffs->activeAmount(ActorBuffs::ATTACK_DAMAGE);
    d += d * attacker.buffs->activeAmount(ActorBuffs::DAMAGE);
    if (attacker.isPet() && w.party.buffActive(ActorBuffs::DAMAGE)) d += d * PET_DAMAGE;
    if (attacker.buffs->isActive(ActorBuffs::LIGHTNING))
        attacker.volleyFrom(*this, "bolt_of_magma", "circleBasic2");
    if (attacker.hasModule("goldenSword") && w.random.random() > 0.9)
        attacker.volleyFrom(*this, "goldflake", "circleSine4");
    if (attacker.critical) {
        double c = attacker.stats->critDamage * 0.01;
        if (buffs->isActive(ActorBuffs::BERSERKER)) c *= 2;
        c += c * wisdomOf(attacker, "critDamage") / 100;
        d += plain * c;
        w.camera.flash(14);
    }
    if (buffs->isActive(ActorBuffs::PROTECTION)) d *= buffs->amount(ActorBuffs::PROTECTION);
    d = guarded(*this, d);
    d = redirected(d);
    if (isHeroKind() && life > GUARD_LIFE * lifeMax && d > life) {
        d = life - 1;
        invul = GUARD_FRAMES;
    }
    attacker.lifeSteal(d);
    life -= d;
    lifeBar->update(life, lifeMax, dead);
    animation->animateHurt(attacker.image->x > image->x ? -1 : 1);
    recordMonsterDamage(*this, d, true);
    flee();
    Message::damageTotal(w, *this, d);
    if (life <= 0 && !dead) die(&attacker);
}

double Actor::redirected(double d) {
    if (!isPartyHero() || onMonsterSide() || d <= 0) return d;
    std::shared_ptr<Actor> guard = finder->findClosestAI(AI::TARGET_HERO, "redirect");
    if (!guard || guard.get() == this || guard->life <= REDIRECT_SHARE * d) return d;
    guard->damage(REDIRECT_SHARE * d);
    return d * (1 - REDIRECT_SHARE);
}

void Actor::damage(double amount, bool percent, Actor* attacker) {
    auto keepAlive = shared_from_this();
    WorldContext& w = world();
    if (percent) amount = lifeMax * amount / 100;
    amount = guarded(*this, amount);
    life -= amount;
    lifeBar->update(life, lifeMax, dead);
    recordMonsterDamage(*this, amount, false);
    flee();
    animation->animateHurt(bodyImage->scaleX < 0 ? -1 : 1);
    w.sleep = 1;
    Message::damageTotal(w, *this, amount);
    w.sound.sfx("hit", 0.2);
    if (life <= 0 && attacker && !dead) die(attacker);
}

void Actor::heal(double amount, bool percent, bool sfx) {
    if (dead) return;
    WorldContext& w = world();
    if (percent) amount = lifeMax * amount / 100;
    life += amount;
    if (isHeroKind()) w.raid.recordMax("maxHeal", amount);
    life = std::min(life, lifeMax);
    lifeBar->update(life, lifeMax, dead);
    if (sfx) w.sound.sfx("heal", 1);
    if (amount != 0) Message::healTotal(w, *this, amount);
}

void Actor::lifeSteal(double amount) {
    double share = stats->lifeSteal;
    if (amount <= 0 || share == 0) return;
    if (share > 0) {
        heal(amount * share / 100, false, false);
    } else {
        damage(amount * -share / 100, false, this);
    }
}

int Actor::killExperience(int ascension) const {
    double r1 = ascension + 1.0;
    return static_cast<int>(level * r1 * r1 * 2);
}

void Actor::die(Actor* killer) {
    auto keepAlive = shared_from_this();
    WorldContext& w = world();
    killBullets();
    if (w.isEvent && w.party.eventModifier("flames")) volleyFrom(*this, "fire", "circle7");
    life = 0;
    lifeBar->update(life, lifeMax, true);
    if (killer) {
        auto killerAlive = killer->shared_from_this();
        killer->getExperience(killExperience(w.party.ascension()));
        killer->checkLevelUp();
    }
    dead = true;
    if (w.state == WorldContext::STATE_DUNGEON && !silentDeath()) w.sound.sfx("die", 0.3);
    std::weak_ptr<SpriteEntity> weak = weak_from_this();
    w.delays.delayedCall(REMOVE_DELAY, [weak] {
        auto held = std::static_pointer_cast<Actor>(weak.lock());
        if (held && held->dead && held->leavesMapOnDeath() && held->onMap()) held->remove();
    });
}

void Actor::killBullets() {
    int k = 0;
    for (const auto& bullet : world().bulletList) {
        if (bullet && bullet->shooter.lock().get() == this) bullet->life = 6 + 2 * ++k;
    }
}

void Actor::revive() {
    if (ai) ai->clear();
    image->alpha = 1;
    image->scaleX = image->scaleY = 1;
    image->rotation = 0;
    if (life <= 0 || dead) {
        life = lifeMax;
        lifeBar->update(life, lifeMax, false);
    }
    dead = false;
}

void Actor::dropGold() {
    WorldContext& w = world();
    const nlohmann::json* row = w.data.items.findFirst({"name"}, {"Gold"});
    if (!row) return;
    TileEntityManager& tiles = w.tiles;
    // Draws among the walkable neighbours that exist, as uniform redraws would, but never
    // spins: with none, the gold lies on the actor's own cell.
    std::vector<std::pair<int, int>> free;
    for (int column = -1; column <= 1; ++column)
        for (int row = -1; row <= 1; ++row) {
            if (column == 0 && row == 0) continue;
            TileEntity* cell = tiles.getTileAt(posX + column, posY + row);
            if (cell && cell->walkable) free.emplace_back(posX + column, posY + row);
        }
    std::pair<int, int> place{posX, posY};
    if (!free.empty()) place = *w.random.rndArray(free);
    manager->make<Item>(*row, place.first, place.second);
}

void Actor::getExperience(int amount) {
    experience += amount;
}

void Actor::checkLevelUp() {
    while (experience > level * level * 0.5 + 20) levelUp(1, true);
}

void Actor::levelUp(int levels, bool showMessage) {
    if (levels <= 0) return;
    stats->levelUp(levels);
    level += levels;
    if (showMessage) {
        for (int i = 0; i < levels; ++i) {
            // The fraction of the difference is dropped: 30 - 14.5 leaves 15.
            experience = static_cast<int>(std::trunc(experience - (level * level * 0.5 + 10)));
            if (experience < 0) experience = 0;
        }
    }
    if (!dead) lifeBar->update(life, lifeMax, dead);
}

double Actor::getDPS() const {
    double critChance = data.is_object() ? data.value(ActorStats::CRIT_CHANCE, 0.0) : 0.0;
    double critDamage = data.is_object() ? data.value(ActorStats::CRIT_DAMAGE, 0.0) : 0.0;
    double dps = stats->attackDamage * stats->attackSpeed +
                 stats->attackDamage * critChance * 0.01 * critDamage * 0.01;
    if (!stats->bulletPattern.empty()) {
        const nlohmann::json* pattern = world().data.bulletPatterns.findFirst({"id"}, {stats->bulletPattern});
        if (pattern) dps *= pattern->value("spread", 1.0);
    }
    return dps;
}

void Actor::setEffects() {
    if (!data.is_object() || !data.contains("effects")) return;
    addEffects(data["effects"]);
}

void Actor::addEffects(const nlohmann::json& entries) {
    if (!entries.is_array()) return;
    const nlohmann::json& main = world().data.json;
    const nlohmann::json* records = main.contains("Effects") ? &main["Effects"] : nullptr;
    for (const auto& entry : entries) {
        if (!entry.is_object()) continue;
        std::string type = entry.value("type", "");
        nlohmann::json record =
            records && records->contains(type) ? (*records)[type] : nlohmann::json::object();
        effectList.add(std::make_unique<Effect>(this, record, type, entry.value("amount", 0.0),
                                                entry.value("coolDown", 0)));
    }
}

void Actor::remove() {
    auto keepAlive = shared_from_this();
    SpriteEntity::remove();
    leaveList(manager->enemies);
    leaveList(manager->items);
}
