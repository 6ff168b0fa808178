/*
 * Turns an effect record into action: `cast` finds the handler for the record's kind, gathers
 * targets by side and filter, drops those out of range and applies the handler to the rest. The
 * result decides how long `sleep` holds back the next cast. For a repeating effect, `update`
 * counts `sleep` and `duration` down, casts when the first runs out and leaves the actor's list
 * when the second does.
 */
#include "actors/Effect.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <utility>

#include "actors/AI.h"
#include "actors/Actor.h"
#include "actors/ActorFinder.h"
#include "actors/Hero.h"
#include "base/Embed.h"
#include "world/LevelManager.h"
#include "world/Room.h"
#include "world/WorldContext.h"
#include "world/WorldParty.h"

namespace {

constexpr const char* TARGET_SELF = "self";
constexpr const char* TARGET_FRIENDLY = "friendly";
constexpr const char* TARGET_ENEMY = "enemy";

std::string textOf(const nlohmann::json& record, const char* key) {
    auto it = record.find(key);
    return it != record.end() && it->is_string() ? it->get<std::string>() : std::string();
}

int wholeFrames(double value) {
    // NaN and infinity become 0. The clamp keeps the cast within int, where a larger double would
    // be undefined.
    if (!std::isfinite(value)) return 0;
    return static_cast<int>(std::trunc(std::clamp(value, -2147483647.0, 2147483647.0)));
}

}  // namespace

Effect::Effect(Actor* caster, nlohmann::json record, double strength, double cooldown)
    : actor(caster), data(std::move(record)), amount(strength), coolDown(wholeFrames(cooldown)) {
    // With an empty object the target, filter and kind read as empty, so a broken record finds no
    // targets and does nothing.
    if (!data.is_object()) data = nlohmann::json::object();
    // A repeating effect waits one full cooldown before its first cast: with 30 it casts on the
    // 30th update.
    sleep = coolDown;
    auto it = data.find("duration");
    if (it != data.end() && it->is_number()) duration = wholeFrames(it->get<double>());
}

Effect::Effect(Actor* caster, nlohmann::json record, const std::string& type, double strength,
               double cooldown)
    : Effect(caster, std::move(record), strength, cooldown) {
    this->type = type;
}

WorldContext& Effect::world() const {
    return actor->world();
}

std::string Effect::target() const {
    return textOf(data, "target");
}
std::string Effect::filter() const {
    return textOf(data, "filter");
}
std::string Effect::kind() const {
    return textOf(data, "effect");
}

double Effect::recordAmount() const {
    auto it = data.find("amount");
    return it != data.end() && it->is_number() ? it->get<double>() : 0;
}

bool Effect::percent() const {
    auto it = data.find("percent");
    return it != data.end() && it->is_boolean() && it->get<bool>();
}

const nlohmann::json* Effect::findRecord(const WorldContext& w, const std::string& id) {
    return w.data.effects.findFirst({"id"}, {id});
}

const nlohmann::json* Effect::findEntry(const WorldContext& w, const std::string& type) {
    auto map = w.data.json.find("Effects");
    if (map == w.data.json.end() || !map->is_object()) return nullptr;
    auto entry = map->find(type);
    return entry != map->end() && entry->is_object() ? &*entry : nullptr;
}

bool Effect::castOnce(Actor& caster, const std::string& id, double strength) {
    const nlohmann::json* record = findRecord(caster.world(), id);
    if (!record) return false;
    // The constructor takes the record by value, so the effect works on its own copy of the table
    // row.
    Effect effect(&caster, *record, strength, 0);
    return effect.cast();
}

bool Effect::partySide() const {
    std::string aim = target();
    bool partyCaster = actor->targetType() == AI::TARGET_ENEMY;
    bool monsterCaster = actor->targetType() == AI::TARGET_HERO;
    // Sides are relative to the caster: "enemy" from a monster means the party. Other aims, "self"
    // included, give false and so the enemy list.
    return (aim == TARGET_FRIENDLY && partyCaster) || (aim == TARGET_ENEMY && monsterCaster);
}

bool Effect::outOfRange(const Actor& other) const {
    auto it = data.find("range");
    if (it == data.end() || !it->is_number()) return false;
    double range = it->get<double>();
    // The range is a square around the caster, edge excluded: with a range of 100, an offset of
    // (90, 90) is inside and (100, 0) is outside.
    return std::abs(other.posX - actor->posX) >= range || std::abs(other.posY - actor->posY) >= range;
}

std::vector<Effect::ActorPtr> Effect::targets() const {
    std::vector<ActorPtr> list;
    // Does not return here: a filter in the same record adds its finds after the caster.
    if (target() == TARGET_SELF) list.push_back(actor->self());
    const char* side = partySide() ? ActorFinder::TYPE_HERO : ActorFinder::TYPE_ENEMY;
    ActorFinder& finder = *actor->finder;
    std::string how = filter();
    if (how == "closest") {
        ActorPtr found = finder.findClosest(side);
        if (found && !found->dead) list.push_back(found);
    } else if (how == "lowestHealth") {
        ActorPtr found = finder.findLowestHealth(side);
        if (found && !found->dead) {
            // When the weakest is too far away the closest takes its place; `cast` checks the
            // range of that one again.
            if (outOfRange(*found)) found = finder.findClosest(side);
            if (found) list.push_back(found);
        }
    } else if (how == "team") {
        for (const auto& hero : world().party.partyHeroes())
            if (hero && !hero->dead) list.push_back(hero);
    } else if (how == "dead") {
        // Reads the party whatever side the record aims at, and stops at the first fallen hero, so
        // one cast reaches one of them.
        for (const auto& hero : world().party.partyHeroes())
            if (hero && hero->active && hero->dead) {
                list.push_back(hero);
                break;
            }
    } else if (how == "all") {
        list = finder.findAll(side);
    }
    return list;
}

bool Effect::cast() {
    // Holding the shared pointer keeps the caster alive until the cast ends, even if a handler
    // removes it from the world.
    ActorPtr caster = actor->self();
    std::string name = kind();
    EffectCombat::Kind fighting = EffectCombat::kindOf(name);
    EffectWorld::Kind reaching = fighting ? nullptr : EffectWorld::kindOf(name);
    std::vector<ActorPtr> list = targets();
    // Keeps just the last target found: of three, the third.
    if (name == "draco" && list.size() > 1) list.erase(list.begin(), list.end() - 1);
    bool success = false;
    for (const ActorPtr& each : list) {
        if (!each || outOfRange(*each)) continue;
        if (apply(fighting, reaching, *each)) success = true;
    }
    sleep = coolDown;
    // A cast that achieved nothing is tried again soon: a cooldown of 600 shrinks to 20 frames,
    // while one of 10 stays 10.
    if (!success && sleep > RETRY_FRAMES) sleep = RETRY_FRAMES;
    return success;
}

void Effect::update() {
    --sleep;
    // An endless effect stays at -1 and so never meets the zero test below.
    if (duration > 0) --duration;
    if (sleep <= 0 && !actor->dead) cast();
    // Comes after the cast, so an effect still acts on its final frame. Removal may destroy this
    // object, so nothing may use it afterwards.
    if (duration == 0) remove();
}

void Effect::remove() {
    actor->effectList.remove(this);
}

bool Effect::apply(EffectCombat::Kind fighting, EffectWorld::Kind reaching, Actor& t) {
    if (fighting) return combat.apply(fighting, t);
    if (reaching) return reach.apply(reaching, t);
    return false;
}

Room* Effect::roomHolding(WorldContext& w, const Actor& monster) {
    if (!monster.isMonster()) return nullptr;
    // Rooms hold their monsters weakly, so an entry whose monster is gone locks to null and does
    // not match.
    for (const auto& room : w.level.roomList)
        for (const auto& member : room->population)
            if (member.lock().get() == &monster) return room.get();
    return nullptr;
}
