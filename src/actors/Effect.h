#pragma once

#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

class Actor;
class Room;
struct WorldContext;

// One effect: an effect record (target, filter, kind, amounts) carried out by a caster.
// Either cast once and dropped (consumables, skills, projectile hits) or kept in its
// actor's effectList (gear and monster rows, damage over time), casting again on its own
// cooldown. The caster owns a repeating effect; a one-shot effect lives for the call.
// Targets and the frame are in Effect.cpp, the fighting kinds in EffectKinds.cpp and the
// kinds that reach the world, the player and travel in EffectWorld.cpp.
class Effect {
public:
    static constexpr int RETRY_FRAMES = 20;
    static constexpr int DOT_FRAMES = 180;
    static constexpr int DOT_COOLDOWN = 30;

    // The caster; for "self" also the target.
    Actor* actor;
    nlohmann::json data;
    // The main data file's "Effects" key the record came from; empty for table rows.
    std::string type;
    double amount = 0;
    int coolDown = 0;
    // -1 for an endless effect.
    int duration = -1;
    int sleep = 0;

    Effect(Actor* actor, nlohmann::json record, double amount, double coolDown);
    // As above, for the record of the main data file's "Effects" entry `type`.
    Effect(Actor* actor, nlohmann::json record, const std::string& type, double amount, double coolDown);
    virtual ~Effect() = default;

    // Picks the targets and applies the kind to each; true when it did its work.
    bool cast();
    // One frame of a repeating effect.
    virtual void update();
    // Takes the effect out of its actor's effect list.
    void remove();

    // The effects-table row with this id (the first one), or null.
    static const nlohmann::json* findRecord(const WorldContext& world, const std::string& id);
    // The main data file's "Effects" entry of this type, or null.
    static const nlohmann::json* findEntry(const WorldContext& world, const std::string& type);
    // Casts the effects-table row `id` once; false when there is no such row or it failed.
    static bool castOnce(Actor& caster, const std::string& id, double amount);

    std::string target() const;
    std::string filter() const;
    std::string kind() const;

private:
    using ActorPtr = std::shared_ptr<Actor>;
    using Kind = bool (Effect::*)(Actor&);

    WorldContext& world() const;
    // The room whose population holds the monster, or null.
    static Room* roomHolding(WorldContext& w, const Actor& monster);
    // The side list the filter searches: true for the party side.
    bool partySide() const;
    std::vector<ActorPtr> targets() const;
    bool outOfRange(const Actor& other) const;
    double recordAmount() const;
    bool percent() const;
    static Kind kindOf(const std::string& name);

    // Fighting kinds (EffectKinds.cpp).
    bool heal(Actor& t);
    bool damage(Actor& t);
    bool dot(Actor& t);
    bool stun(Actor& t);
    bool stunDamage(Actor& t);
    bool kill(Actor& t);
    bool levelUp(Actor& t);
    bool transfusion(Actor& t);
    bool vampire(Actor& t);
    bool golden(Actor& t);
    bool knockback(Actor& t);
    bool resetCooldown(Actor& t);
    bool buff(Actor& t);
    bool shoot(Actor& t);
    bool summon(Actor& t);
    bool mirror(Actor& t);

    // World, player and travel kinds (EffectWorld.cpp).
    bool resurrect(Actor& t);
    bool summonRats(Actor& t);
    bool teleport(Actor& t);
    bool alert(Actor& t);
    bool spawnItem(Actor& t);
    bool spawnBoss(Actor& t);
    bool draco(Actor& t);
    bool invade(Actor& t);
    bool boss(Actor& t);
    bool next(Actor& t);
    bool reset(Actor& t);
    bool summonHero(Actor& t);
    bool adOffer(Actor& t);
    bool handTarget(Actor& t);
    bool nothing(Actor& t);
    bool travelBlocked() const;
};
