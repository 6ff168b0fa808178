/*
 * Carries out the kinds that hurt, heal, strengthen, shoot and summon. `kindOf` turns a name into
 * a member function, which the owning Effect then runs on its targets one by one. Names that share
 * `buff`, `shoot` or `summon` are looked up a second time in the tables below, so a new one needs
 * an entry in both places. The returned bool goes back to `Effect::cast`, where a single true
 * earns the full cooldown and none means an early retry.
 */
#include "actors/EffectCombat.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string_view>
#include <utility>

#include "actors/AI.h"
#include "actors/Actor.h"
#include "actors/ActorBuffs.h"
#include "actors/ActorFinder.h"
#include "actors/ActorStats.h"
#include "actors/Effect.h"
#include "actors/Enemy.h"
#include "actors/Hero.h"
#include "actors/HeroSummon.h"
#include "base/Embed.h"
#include "platform/engine/Container.h"
#include "world/LevelInfo.h"
#include "world/LevelManager.h"
#include "world/Room.h"
#include "world/SpriteEntityManager.h"
#include "world/WorldContext.h"
#include "world/WorldHud.h"
#include "world/WorldParty.h"

namespace {

// One timed buff: the kind's name, the buff it adds to the target, and that buff's strength and
// length.
struct BuffKind {
    std::string_view kind;
    const char* buff;
    // Negative: the record's own amount.
    double amount;
    // At 60 frames to the second, 1200 lasts twenty seconds.
    int frames;
};
// Two kinds may share a buff: "berserker" and "berserker2" have equal rows and differ just by the
// amount in their records.
constexpr std::array<BuffKind, 11> BUFFS{{
    {"quickness", ActorBuffs::ATTACK_SPEED, -1, 1200},
    {"sprint", ActorBuffs::MOVE_SPEED, -1, 1200},
    {"protection", ActorBuffs::PROTECTION, -1, 1200},
    {"berserker", ActorBuffs::BERSERKER, -1, 600},
    {"berserker2", ActorBuffs::BERSERKER, -1, 600},
    {"stone", ActorBuffs::STONE_SKIN, -1, 240},
    {"fireNova", ActorBuffs::FIRE_NOVA, -1, 70},
    {"lightningBolts", ActorBuffs::LIGHTNING, 1, 60},
    {"repel", ActorBuffs::REPEL, 1, 120},
    {"auraLife", ActorBuffs::AURA_LIFE, 1, 240},
    {"regenLife", ActorBuffs::REGEN_LIFE, 1, 60},
}};

// One volley kind: the picture its projectiles show and the ids of one or two bullet patterns. A
// null second id means a single volley.
struct ShotKind {
    std::string_view kind;
    const char* picture;
    const char* first;
    const char* second;
};
constexpr std::array<ShotKind, 7> SHOTS{{
    {"fireBook", "fire", "fireBook", nullptr},
    {"stunNova", "mistic", "stunNova", nullptr},
    {"stunNova2", "mistic", "stunNova2", nullptr},
    {"swordCircle", "firesword", "orbital", nullptr},
    {"swordCircle2", "firesword", "orbital", "orbital2"},
    {"stunField", "mistic", "orbitalStun", nullptr},
    {"stunField2", "mistic", "orbitalStunSpawner", nullptr},
}};

// One summoning kind: the enemies-table row, how many creatures appear, and the factors applied to
// the caster's health and speed.
struct SummonKind {
    std::string_view kind;
    const char* row;
    int count;
    double health;
    double moveSpeed;
};
constexpr std::array<SummonKind, 4> SUMMONS{{
    {"summonFire", "fire", 1, 0.5, 0.8},
    {"summonFire2", "fire2", 1, 1, 0.8},
    {"summonSkeleton", "skeleton", 1, 0.5, 1.1},
    {"summonSkeleton2", "skeleton", 5, 0.5, 1.1},
}};

// Equals the frames of the "stone" row in BUFFS, so a hero's invulnerability lasts as long as the
// buff; change the two together.
constexpr int STONE_INVUL = 240;
constexpr double KILL_SCALE = 3;
constexpr int KNOCK_CELLS = 4;

// Returns a pointer into the table itself, which stays valid because the tables live as long as
// the program.
template <typename Table>
const typename Table::value_type* lookUp(const Table& table, const std::string& kind) {
    for (const auto& each : table)
        if (each.kind == kind) return &each;
    return nullptr;
}

std::shared_ptr<Hero> firstLivingHero(WorldParty& player) {
    for (const auto& hero : player.partyHeroes())
        if (hero && hero->active && !hero->dead) return hero;
    return nullptr;
}

}  // namespace

EffectCombat::Kind EffectCombat::kindOf(std::string_view name) {
    static constexpr std::array<std::pair<std::string_view, Kind>, 35> KINDS{{
        {"heal", &EffectCombat::heal},
        {"damage", &EffectCombat::damage},
        {"dot", &EffectCombat::dot},
        {"stun", &EffectCombat::stun},
        {"stunDamage", &EffectCombat::stunDamage},
        {"kill", &EffectCombat::kill},
        {"levelUp", &EffectCombat::levelUp},
        {"transfusion", &EffectCombat::transfusion},
        {"vampire", &EffectCombat::vampire},
        {"golden", &EffectCombat::golden},
        {"knockback", &EffectCombat::knockback},
        {"resetCooldown", &EffectCombat::resetCooldown},
        {"mirror", &EffectCombat::mirror},
        {"quickness", &EffectCombat::buff},
        {"sprint", &EffectCombat::buff},
        {"protection", &EffectCombat::buff},
        {"berserker", &EffectCombat::buff},
        {"berserker2", &EffectCombat::buff},
        {"stone", &EffectCombat::buff},
        {"fireNova", &EffectCombat::buff},
        {"lightningBolts", &EffectCombat::buff},
        {"repel", &EffectCombat::buff},
        {"auraLife", &EffectCombat::buff},
        {"regenLife", &EffectCombat::buff},
        {"fireBook", &EffectCombat::shoot},
        {"stunNova", &EffectCombat::shoot},
        {"stunNova2", &EffectCombat::shoot},
        {"swordCircle", &EffectCombat::shoot},
        {"swordCircle2", &EffectCombat::shoot},
        {"stunField", &EffectCombat::shoot},
        {"stunField2", &EffectCombat::shoot},
        {"summonFire", &EffectCombat::summon},
        {"summonFire2", &EffectCombat::summon},
        {"summonSkeleton", &EffectCombat::summon},
        {"summonSkeleton2", &EffectCombat::summon},
    }};
    for (const auto& [label, fn] : KINDS)
        if (label == name) return fn;
    // Null sends `Effect::cast` on to look the name up in EffectWorld.
    return nullptr;
}

bool EffectCombat::heal(Actor& t) {
    // Refusing a dead or unhurt target makes the cast fail, so a repeating heal looks again within
    // RETRY_FRAMES instead of spending its whole cooldown.
    if (t.dead || t.life >= t.lifeMax) return false;
    t.heal(effect.amount, effect.percent());
    return true;
}

bool EffectCombat::damage(Actor& t) {
    std::shared_ptr<Actor> source;
    // Damage aimed at the enemy list is credited to the first hero of the party, whoever cast it.
    // Damage to the party side has no source.
    if (!effect.partySide()) {
        const auto& heroes = effect.world().party.partyHeroes();
        if (!heroes.empty()) source = heroes.front();
    }
    t.damage(effect.amount, effect.percent(), source.get());
    return true;
}

bool EffectCombat::dot(Actor& t) {
    if (!t.image || !t.image->visible) return false;
    // The target becomes the caster of the new effect, and "self" without a filter makes it the
    // sole target.
    nlohmann::json record = {{"target", "self"},
                             {"effect", "damage"},
                             {"percent", effect.percent()},
                             {"duration", Effect::DOT_FRAMES}};
    // Lasting 180 frames with a cooldown of 30, the effect strikes at frames 30, 60 and so on to
    // 180. That is six times, hence the division: an amount of 60 deals 10 a strike.
    t.effectList.add(
        std::make_unique<Effect>(&t, std::move(record), effect.amount / 6, Effect::DOT_COOLDOWN));
    return true;
}

bool EffectCombat::stun(Actor& t) {
    t.stun();
    return true;
}

bool EffectCombat::stunDamage(Actor& t) {
    t.stun();
    std::shared_ptr<Hero> source = firstLivingHero(effect.world().party);
    // The quarter is already an absolute number, so percent is false: a maximum life of 200 gives
    // 50. With no living hero the source is null.
    t.damage(t.lifeMax / 4, false, source.get());
    return true;
}

bool EffectCombat::kill(Actor& t) {
    WorldContext& w = effect.world();
    effect.actor->say("DIE!");
    effect.actor->image->scaleX = effect.actor->image->scaleY = KILL_SCALE;
    t.die(effect.actor);
    Room* room = Effect::roomHolding(w, *effect.actor);
    auto enemies = w.data.json.find("Enemies");
    // The kill itself has worked by now, so a caster outside any room still reports success, just
    // without the copies.
    if (!room || enemies == w.data.json.end() || !enemies->contains("hellwing")) return true;
    // Works on a copy, so that the changed ai does not end up in the shared data.
    nlohmann::json row = (*enemies)["hellwing"];
    row["ai"] = "taunt";
    // Rounds up: ascension 0 gives 2 copies, 1 gives 4 (from 3.5) and 2 gives 5.
    int copies = static_cast<int>(std::ceil(2 + 1.5 * w.party.ascension()));
    for (int i = 0; i < copies; ++i) room->addEnemy(&row, t.posX, t.posY);
    return true;
}

bool EffectCombat::levelUp(Actor& t) {
    t.levelUp(1, true);
    return true;
}

bool EffectCombat::transfusion(Actor& t) {
    LevelInfo& info = *effect.world().level.levelInfo;
    std::shared_ptr<Actor> weakest;
    if (effect.actor->targetType() == AI::TARGET_ENEMY) {
        weakest = info.lowestHealthHero();
    } else if (auto enemy = info.lowestHealthEnemy(); enemy && enemy->isHeroKind()) {
        weakest = enemy;
    }
    double health = t.stats->health;
    // The target must own more life than it pays. With a health of 400 it needs over 100, loses
    // 100, and the weakest gains 200.
    if (!weakest || t.life <= health / 4) return false;
    weakest->heal(health / 2);
    t.damage(health / 4);
    return true;
}

bool EffectCombat::vampire(Actor& t) {
    // The healing equals the target's attack damage, not the effect's amount, and goes to the
    // caster's own side.
    double share = t.stats->attackDamage;
    const char* own = effect.actor->onMonsterSide() ? ActorFinder::TYPE_ENEMY : ActorFinder::TYPE_HERO;
    for (const auto& friendly : effect.actor->finder->findAll(own))
        if (friendly && !friendly->dead) friendly->heal(share);
    return true;
}

bool EffectCombat::golden(Actor& t) {
    // Gold only ever helps the player: a caster of the monster side turns nobody to gold.
    if (effect.actor->onMonsterSide()) return false;
    // Prefers whatever the target is fighting; the enemy closest to the caster is the second
    // choice.
    std::shared_ptr<Actor> victim = t.ai ? t.ai->target() : nullptr;
    if (!victim) victim = effect.actor->finder->findClosest(ActorFinder::TYPE_ENEMY);
    if (!victim) return false;
    for (int i = 0; i < 3; ++i) victim->dropGold();
    return true;
}

bool EffectCombat::knockback(Actor& t) {
    effect.actor->knockback(&t, KNOCK_CELLS);
    return true;
}

bool EffectCombat::resetCooldown(Actor& t) {
    // Skills belong to heroes, so another kind of actor fails the cast.
    auto* hero = dynamic_cast<Hero*>(&t);
    if (!hero) return false;
    hero->resetCooldowns();
    hero->activateSkills();
    return true;
}

bool EffectCombat::buff(Actor& t) {
    const BuffKind* entry = lookUp(BUFFS, effect.kind());
    if (!entry) return false;
    // A running regeneration is not renewed. The failed cast retries within RETRY_FRAMES and so
    // picks up again soon after the buff ends.
    if (entry->kind == "regenLife" && t.buffs->isActive(ActorBuffs::REGEN_LIFE)) return false;
    t.buffs->add(entry->buff, entry->amount < 0 ? effect.recordAmount() : entry->amount, entry->frames);
    if (entry->kind == "stone" && t.isHeroKind()) t.invul = STONE_INVUL;
    return true;
}

bool EffectCombat::shoot(Actor& t) {
    const ShotKind* entry = lookUp(SHOTS, effect.kind());
    if (!entry) return false;
    const JsonHelper& patterns = effect.world().data.bulletPatterns;
    for (const char* id : {entry->first, entry->second}) {
        if (!id) continue;
        // The target fires the volley, not the caster, so the projectiles start from the actor the
        // filter chose.
        if (const nlohmann::json* row = patterns.findFirst({"id"}, {id})) t.shootBullet(entry->picture, row);
    }
    return true;
}

// Creatures appear where the target stands but take their strength from the caster.
bool EffectCombat::summon(Actor& t) {
    const SummonKind* entry = lookUp(SUMMONS, effect.kind());
    if (!entry) return false;
    SpriteEntityManager& figures = effect.world().figures;
    const ActorStats& own = *effect.actor->stats;
    // A caster of the monster side (an invading hero) calls its creatures up for that side.
    const nlohmann::json* row = effect.world().data.enemies.findFirst({"id"}, {entry->row});
    if (!row) return false;
    bool made = false;
    for (int i = 0; i < entry->count; ++i) {
        std::shared_ptr<Actor> pet =
            effect.actor->onMonsterSide()
                ? std::static_pointer_cast<Actor>(figures.make<Enemy>(*row, t.posX, t.posY))
                : figures.add("summon", t.posX, t.posY, entry->row);
        if (!pet) continue;
        // Replaces the values the creature was made with. For a caster with 300 health,
        // "summonSkeleton2" makes five creatures of 150 each.
        pet->stats->health = own.health * entry->health;
        pet->stats->attackDamage = own.attackDamage;
        pet->stats->moveSpeed = own.moveSpeed * entry->moveSpeed;
        // Must follow the new health, or the creature would keep the life of its table row.
        pet->life = pet->lifeMax = pet->stats->health;
        // One creature is enough for success, even if others could not be made.
        made = true;
    }
    return made;
}

bool EffectCombat::mirror(Actor& t) {
    auto* hero = dynamic_cast<Hero*>(&t);
    if (!hero) return false;
    hero->say("The reflection*STEPS OUT!");
    // The copy is built from the hero's own table row, so a hero whose id has none gets no
    // reflection.
    const nlohmann::json* row = effect.world().data.heroes.findFirst({"id"}, {hero->id});
    if (!row) return false;
    auto copy = effect.world().figures.make<HeroSummon>(*row, t.posX, t.posY);
    copy->image->filter = effect.world().hud.tint(WorldHud::Tint::Summon);
    copy->active = true;
    copy->load(hero->save());
    // Halving comes after `load`, so that it applies to the state taken over from the hero. Life
    // is set last, from the halved health: a hero with 500 yields a copy with 250.
    copy->stats->health /= 2;
    copy->stats->attackDamage /= 2;
    copy->life = copy->lifeMax = copy->stats->health;
    return false;
}
