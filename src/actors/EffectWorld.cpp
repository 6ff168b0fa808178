// The kinds of Effect that reach the floor, the player's side and the area changes:
// revival, rats, warps, alerts, items, a boss, travel, the flyer and the God Hand's
// targeting consumables.
#include <array>
#include <string_view>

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

Room* Effect::roomHolding(WorldContext& w, const Actor& monster) {
    if (!monster.isMonster()) return nullptr;
    for (const auto& room : w.level.roomList)
        for (const auto& member : room->population)
            if (member.lock().get() == &monster) return room.get();
    return nullptr;
}

bool Effect::nothing(Actor& t) {
    (void)t;
    return false;
}

bool Effect::travelBlocked() const {
    return world().isArena || world().isEvent;
}

bool Effect::resurrect(Actor& t) {
    Hero* fastest = world().party.fastestHero();
    if (!fastest) return false;
    t.addTo(fastest->posX, fastest->posY);
    t.revive();
    // Back at full life, also when the death came with life to spare (a killing blow).
    t.life = t.lifeMax;
    if (t.lifeBar) t.lifeBar->update(t.life, t.lifeMax, false);
    return true;
}

bool Effect::summonRats(Actor& t) {
    WorldContext& w = world();
    Room* room = roomHolding(w, t);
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

bool Effect::teleport(Actor& t) {
    WorldContext& w = world();
    actor->say("WARP!");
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

bool Effect::alert(Actor& t) {
    if (!t.isMonster() || !t.ai) return false;
    if (Room* room = roomHolding(world(), t)) room->open();
    t.ai->setState(AI::STATE_SEARCH);
    return true;
}

bool Effect::spawnItem(Actor& t) {
    (void)t;
    world().loot.giveRandomItem();
    return true;
}

bool Effect::spawnBoss(Actor& t) {
    (void)t;
    WorldContext& w = world();
    if (w.level.roomList.empty()) return false;
    std::vector<const nlohmann::json*> legends;
    for (const auto& row : w.data.bosses.data)
        if (row.is_object() && row.value("rarity", "") == "legendary") legends.push_back(&row);
    const nlohmann::json* const* drawn = w.random.rndArray(legends);
    if (!drawn) return false;
    std::shared_ptr<Actor> boss = w.level.roomList.front()->addEnemy(*drawn, actor->posX, actor->posY);
    if (!boss) return false;
    boss->image->visible = true;
    return true;
}

bool Effect::draco(Actor& t) {
    (void)t;
    if (travelBlocked()) return false;
    world().areas.goDraco();
    return true;
}

bool Effect::invade(Actor& t) {
    (void)t;
    if (travelBlocked()) return false;
    world().areas.goInvade();
    return true;
}

bool Effect::boss(Actor& t) {
    (void)t;
    world().areas.enterDungeon(HEAVEN_DUNGEON);
    return true;
}

bool Effect::next(Actor& t) {
    (void)t;
    WorldContext& w = world();
    LevelInfo& info = *w.level.levelInfo;
    std::string dungeon = info.dungeonId();
    if (w.isEvent || w.isArena || info.bossFloor || dungeon == "heaven" || dungeon == "draco") return false;
    for (const auto& hero : w.party.partyHeroes())
        if (hero && hero->active) hero->buffs->add(ActorBuffs::DIZZY, 1, DIZZY_FRAMES);
    w.areas.nextFloor();
    return true;
}

bool Effect::reset(Actor& t) {
    (void)t;
    world().raid.ascend();
    return true;
}

bool Effect::summonHero(Actor& t) {
    (void)t;
    world().raid.fetchFriendlyHero();
    return true;
}

bool Effect::adOffer(Actor& t) {
    if (world().party.buffActive(ActorBuffs::AD_WATCHED)) {
        t.say("We just watched one!*TRY AGAIN LATER");
    } else {
        t.say("No ads available!*TRY AGAIN LATER");
        world().raid.addCounter("flyerUsedNoAds");
    }
    world().loot.giveItem("usable_card");
    return false;
}

bool Effect::handTarget(Actor& t) {
    const HandKind* entry = nullptr;
    for (const auto& each : HANDS)
        if (each.kind == kind()) entry = &each;
    if (!entry || !t.isHeroKind()) return false;
    t.say(entry->hint, false);
    world().areas.setState(WorldContext::STATE_WAIT);
    world().hand.startHandTarget(entry->flag);
    return false;
}
