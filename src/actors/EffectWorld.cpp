#include "actors/EffectWorld.h"

#include <array>
#include <string_view>
#include <utility>

#include "actors/AI.h"
#include "actors/Actor.h"
#include "actors/ActorBuffs.h"
#include "actors/Effect.h"
#include "actors/Hero.h"
#include "actors/LifeBar.h"
#include "base/Embed.h"
#include "base/Random.h"
#include "platform/engine/Container.h"
#include "world/LevelInfo.h"
#include "world/LevelManager.h"
#include "world/Room.h"
#include "world/WorldAreas.h"
#include "world/WorldContext.h"
#include "world/WorldHand.h"
#include "world/WorldLoot.h"
#include "world/WorldParty.h"
#include "world/WorldRaid.h"

namespace {

struct HandKind {
    std::string_view kind;
    const char* flag;
    const char* hint;
};
constexpr std::array<HandKind, 7> HANDS{{
    {"soulStone", "isSoulCharge", "Click the Soulbound item you wish to add a combination charge to*"},
    {"soulBound", "isSoulBound", "Click the equipment item you wish to Soulbind*"},
    {"powerChance", "isPowerChance", "Click the equipment item you wish to add Crit. Chance*"},
    {"powerSteal", "isPowerSteal", "Click the equipment item you wish to add Life Steal*"},
    {"powerDamage", "isPowerDamage", "Click the equipment item you wish to add Crit. Damage*"},
    {"masterBox", "isMasterBox", "Click on the enemy you wish to capture*"},
    {"monsterBox", "isMonsterBox", "Click on the enemy you wish to try to capture*"},
}};

constexpr int DIZZY_FRAMES = 30;
constexpr int HEAVEN_DUNGEON = 8;
constexpr std::size_t CLEARED_HEROES = 4;

}  // namespace

EffectWorld::Kind EffectWorld::kindOf(std::string_view name) {
    // "bossRush" and "oldOverworld" are kinds without behaviour: neither part knows them.
    static constexpr std::array<std::pair<std::string_view, Kind>, 21> KINDS{{
        {"summonRats", &EffectWorld::summonRats},
        {"resurrect", &EffectWorld::resurrect},
        {"teleport", &EffectWorld::teleport},
        {"alert", &EffectWorld::alert},
        {"spawnItem", &EffectWorld::spawnItem},
        {"spawnBoss", &EffectWorld::spawnBoss},
        {"draco", &EffectWorld::draco},
        {"invade", &EffectWorld::invade},
        {"boss", &EffectWorld::boss},
        {"next", &EffectWorld::next},
        {"nextLevel", &EffectWorld::next},
        {"reset", &EffectWorld::reset},
        {"summonHero", &EffectWorld::summonHero},
        {"adOffer", &EffectWorld::adOffer},
        {"soulStone", &EffectWorld::handTarget},
        {"soulBound", &EffectWorld::handTarget},
        {"powerChance", &EffectWorld::handTarget},
        {"powerSteal", &EffectWorld::handTarget},
        {"powerDamage", &EffectWorld::handTarget},
        {"masterBox", &EffectWorld::handTarget},
        {"monsterBox", &EffectWorld::handTarget},
    }};
    for (const auto& [label, fn] : KINDS)
        if (label == name) return fn;
    return nullptr;
}

bool EffectWorld::travelBlocked() const {
    return effect.world().isArena || effect.world().isEvent;
}

bool EffectWorld::resurrect(Actor& t) {
    Hero* fastest = effect.world().party.fastestHero();
    if (!fastest) return false;
    t.addTo(fastest->posX, fastest->posY);
    t.revive();
    // Back at full life, also when the death came with life to spare (a killing blow).
    t.life = t.lifeMax;
    if (t.lifeBar) t.lifeBar->update(t.life, t.lifeMax, false);
    return true;
}

bool EffectWorld::summonRats(Actor& t) {
    WorldContext& w = effect.world();
    Room* room = Effect::roomHolding(w, t);
    auto enemies = w.data.json.find("Enemies");
    if (!room || enemies == w.data.json.end() || !enemies->contains("rat")) return false;
    const nlohmann::json& row = (*enemies)["rat"];
    int copies = 3 + w.party.ascension();
    auto keepAlive = t.self();
    for (int i = 0; i < copies; ++i) room->addEnemy(&row, t.posX, t.posY);
    t.moveRandom();
    t.moveRandom();
    return true;
}

bool EffectWorld::teleport(Actor& t) {
    WorldContext& w = effect.world();
    effect.actor->say("WARP!");
    if (Room* room = w.level.getRandomRoom()) {
        room->open();
        if (!t.dead) {
            t.moveTo(room->centerX, room->centerY, true);
            if (t.ai) t.ai->clear();
        }
    }
    const auto& heroes = w.party.partyHeroes();
    for (std::size_t i = 0; i < heroes.size() && i < CLEARED_HEROES; ++i)
        if (heroes[i] && heroes[i]->ai) heroes[i]->ai->clear();
    LevelInfo& info = *w.level.levelInfo;
    if (info.currentLowestHealthEnemy.lock().get() == &t) info.currentLowestHealthEnemy.reset();
    return true;
}

bool EffectWorld::alert(Actor& t) {
    if (!t.isMonster() || !t.ai) return false;
    if (Room* room = Effect::roomHolding(effect.world(), t)) room->open();
    t.ai->setState(AI::STATE_SEARCH);
    return true;
}

bool EffectWorld::spawnItem(Actor& t) {
    (void)t;
    effect.world().loot.giveRandomItem();
    return true;
}

bool EffectWorld::spawnBoss(Actor& t) {
    (void)t;
    WorldContext& w = effect.world();
    if (w.level.roomList.empty()) return false;
    std::vector<const nlohmann::json*> legends;
    for (const auto& row : w.data.bosses.data)
        if (row.is_object() && row.value("rarity", "") == "legendary") legends.push_back(&row);
    const nlohmann::json* const* drawn = w.random.rndArray(legends);
    if (!drawn) return false;
    std::shared_ptr<Actor> boss =
        w.level.roomList.front()->addEnemy(*drawn, effect.actor->posX, effect.actor->posY);
    if (!boss) return false;
    boss->image->visible = true;
    return true;
}

bool EffectWorld::draco(Actor& t) {
    (void)t;
    if (travelBlocked()) return false;
    effect.world().areas.goDraco();
    return true;
}

bool EffectWorld::invade(Actor& t) {
    (void)t;
    if (travelBlocked()) return false;
    effect.world().areas.goInvade();
    return true;
}

bool EffectWorld::boss(Actor& t) {
    (void)t;
    effect.world().areas.enterDungeon(HEAVEN_DUNGEON);
    return true;
}

bool EffectWorld::next(Actor& t) {
    (void)t;
    WorldContext& w = effect.world();
    LevelInfo& info = *w.level.levelInfo;
    std::string dungeon = info.dungeonId();
    if (w.isEvent || w.isArena || info.bossFloor || dungeon == "heaven" || dungeon == "draco") return false;
    for (const auto& hero : w.party.partyHeroes())
        if (hero && hero->active) hero->buffs->add(ActorBuffs::DIZZY, 1, DIZZY_FRAMES);
    w.areas.nextFloor();
    return true;
}

bool EffectWorld::reset(Actor& t) {
    (void)t;
    effect.world().raid.ascend();
    return true;
}

bool EffectWorld::summonHero(Actor& t) {
    (void)t;
    effect.world().raid.fetchFriendlyHero();
    return true;
}

bool EffectWorld::adOffer(Actor& t) {
    if (effect.world().party.buffActive(ActorBuffs::AD_WATCHED)) {
        t.say("We just watched one!*TRY AGAIN LATER");
    } else {
        t.say("No ads available!*TRY AGAIN LATER");
        effect.world().raid.addCounter("flyerUsedNoAds");
    }
    effect.world().loot.giveItem("usable_card");
    return false;
}

bool EffectWorld::handTarget(Actor& t) {
    const HandKind* entry = nullptr;
    for (const auto& each : HANDS)
        if (each.kind == effect.kind()) entry = &each;
    if (!entry || !t.isHeroKind()) return false;
    t.say(entry->hint, false);
    effect.world().areas.setState(WorldContext::STATE_WAIT);
    effect.world().hand.startHandTarget(entry->flag);
    return false;
}
