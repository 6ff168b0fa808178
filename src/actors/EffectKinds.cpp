// The fighting kinds of Effect: life, damage over time, stuns, kills, levels, buffs,
// projectile bursts, summoned creatures and the mirror copy.
#include <algorithm>
#include <array>
#include <cmath>
#include <string_view>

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

struct BuffKind {
    std::string_view kind;
    const char* buff;
    // Negative: the record's own amount.
    double amount;
    int frames;
};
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

constexpr int STONE_INVUL = 240;
constexpr double KILL_SCALE = 3;
constexpr int KNOCK_CELLS = 4;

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

bool Effect::heal(Actor& t) {
    if (t.dead || t.life >= t.lifeMax) return false;
    t.heal(amount, percent());
    return true;
}

bool Effect::damage(Actor& t) {
    std::shared_ptr<Actor> source;
    if (!partySide()) {
        const auto& heroes = world().party.partyHeroes();
        if (!heroes.empty()) source = heroes.front();
    }
    t.damage(amount, percent(), source.get());
    return true;
}

bool Effect::dot(Actor& t) {
    if (!t.image || !t.image->visible) return false;
    nlohmann::json record = {
        {"target", "self"}, {"effect", "damage"}, {"percent", percent()}, {"duration", DOT_FRAMES}};
    t.effectList.add(std::make_unique<Effect>(&t, std::move(record), amount / 6, DOT_COOLDOWN));
    return true;
}

bool Effect::stun(Actor& t) {
    t.stun();
    return true;
}

bool Effect::stunDamage(Actor& t) {
    t.stun();
    std::shared_ptr<Hero> source = firstLivingHero(world().party);
    t.damage(t.lifeMax / 4, false, source.get());
    return true;
}

bool Effect::kill(Actor& t) {
    WorldContext& w = world();
    actor->say("DIE!");
    actor->image->scaleX = actor->image->scaleY = KILL_SCALE;
    t.die(actor);
    Room* room = roomHolding(w, *actor);
    auto enemies = w.data.json.find("Enemies");
    if (!room || enemies == w.data.json.end() || !enemies->contains("hellwing")) return true;
    nlohmann::json row = (*enemies)["hellwing"];
    row["ai"] = "taunt";
    int copies = static_cast<int>(std::ceil(2 + 1.5 * w.party.ascension()));
    for (int i = 0; i < copies; ++i) room->addEnemy(&row, t.posX, t.posY);
    return true;
}

bool Effect::levelUp(Actor& t) {
    t.levelUp(1, true);
    return true;
}

bool Effect::transfusion(Actor& t) {
    LevelInfo& info = *world().level.levelInfo;
    std::shared_ptr<Actor> weakest;
    if (actor->targetType() == AI::TARGET_ENEMY) {
        weakest = info.lowestHealthHero();
    } else if (auto enemy = info.lowestHealthEnemy(); enemy && enemy->isHeroKind()) {
        weakest = enemy;
    }
    double health = t.stats->health;
    if (!weakest || t.life <= health / 4) return false;
    weakest->heal(health / 2);
    t.damage(health / 4);
    return true;
}

bool Effect::vampire(Actor& t) {
    double share = t.stats->attackDamage;
    const char* own = actor->onMonsterSide() ? ActorFinder::TYPE_ENEMY : ActorFinder::TYPE_HERO;
    for (const auto& friendly : actor->finder->findAll(own))
        if (friendly && !friendly->dead) friendly->heal(share);
    return true;
}

bool Effect::golden(Actor& t) {
    // Gold only ever helps the player: a caster of the monster side turns nobody to gold.
    if (actor->onMonsterSide()) return false;
    std::shared_ptr<Actor> victim = t.ai ? t.ai->target() : nullptr;
    if (!victim) victim = actor->finder->findClosest(ActorFinder::TYPE_ENEMY);
    if (!victim) return false;
    for (int i = 0; i < 3; ++i) victim->dropGold();
    return true;
}

bool Effect::knockback(Actor& t) {
    actor->knockback(&t, KNOCK_CELLS);
    return true;
}

bool Effect::resetCooldown(Actor& t) {
    auto* hero = dynamic_cast<Hero*>(&t);
    if (!hero) return false;
    hero->resetCooldowns();
    hero->activateSkills();
    return true;
}

bool Effect::buff(Actor& t) {
    const BuffKind* entry = lookUp(BUFFS, kind());
    if (!entry) return false;
    if (entry->kind == "regenLife" && t.buffs->isActive(ActorBuffs::REGEN_LIFE)) return false;
    t.buffs->add(entry->buff, entry->amount < 0 ? recordAmount() : entry->amount, entry->frames);
    if (entry->kind == "stone" && t.isHeroKind()) t.invul = STONE_INVUL;
    return true;
}

bool Effect::shoot(Actor& t) {
    const ShotKind* entry = lookUp(SHOTS, kind());
    if (!entry) return false;
    const JsonHelper& patterns = world().data.bulletPatterns;
    for (const char* id : {entry->first, entry->second}) {
        if (!id) continue;
        if (const nlohmann::json* row = patterns.findFirst({"id"}, {id})) t.shootBullet(entry->picture, row);
    }
    return true;
}

bool Effect::summon(Actor& t) {
    const SummonKind* entry = lookUp(SUMMONS, kind());
    if (!entry) return false;
    SpriteEntityManager& figures = world().figures;
    const ActorStats& own = *actor->stats;
    // A caster of the monster side (an invading hero) calls its creatures up for that side.
    const nlohmann::json* row = world().data.enemies.findFirst({"id"}, {entry->row});
    if (!row) return false;
    bool made = false;
    for (int i = 0; i < entry->count; ++i) {
        std::shared_ptr<Actor> pet =
            actor->onMonsterSide()
                ? std::static_pointer_cast<Actor>(figures.make<Enemy>(*row, t.posX, t.posY))
                : figures.add("summon", t.posX, t.posY, entry->row);
        if (!pet) continue;
        pet->stats->health = own.health * entry->health;
        pet->stats->attackDamage = own.attackDamage;
        pet->stats->moveSpeed = own.moveSpeed * entry->moveSpeed;
        pet->life = pet->lifeMax = pet->stats->health;
        made = true;
    }
    return made;
}

bool Effect::mirror(Actor& t) {
    auto* hero = dynamic_cast<Hero*>(&t);
    if (!hero) return false;
    hero->say("The reflection*STEPS OUT!");
    const nlohmann::json* row = world().data.heroes.findFirst({"id"}, {hero->id});
    if (!row) return false;
    auto copy = world().figures.make<HeroSummon>(*row, t.posX, t.posY);
    copy->image->filter = world().hud.tint(WorldHud::Tint::Summon);
    copy->active = true;
    copy->load(hero->save());
    copy->stats->health /= 2;
    copy->stats->attackDamage /= 2;
    copy->life = copy->lifeMax = copy->stats->health;
    return false;
}
