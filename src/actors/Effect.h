#pragma once

#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "actors/EffectCombat.h"
#include "actors/EffectWorld.h"

class Actor;
class Room;
struct WorldContext;

// One effect: an effect record (target, filter, kind, amounts) carried out by a caster.
// Either cast once and dropped (consumables, skills, projectile hits) or kept in its
// actor's effectList (gear and monster rows, damage over time), casting again on its own
// cooldown. The caster owns a repeating effect; a one-shot effect lives for the call.
// The effect picks the targets and runs the frame; its kind acts through its EffectCombat
// (the fighting kinds) or its EffectWorld (the kinds that reach the world, the player and
// travel). A kind that neither knows does nothing.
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
    Effect(const Effect&) = delete;
    Effect& operator=(const Effect&) = delete;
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

    // The room whose population holds the monster, or null.
    static Room* roomHolding(WorldContext& w, const Actor& monster);

    std::string target() const;
    std::string filter() const;
    std::string kind() const;
    // The record's own amount (read by the buff kinds), 0 without one.
    double recordAmount() const;
    // True when the instance amount is a share of the target's maximum life.
    bool percent() const;
    // The side list the filter searches: true for the party side.
    bool partySide() const;
    WorldContext& world() const;

private:
    using ActorPtr = std::shared_ptr<Actor>;

    std::vector<ActorPtr> targets() const;
    bool outOfRange(const Actor& other) const;
    bool apply(EffectCombat::Kind fighting, EffectWorld::Kind reaching, Actor& t);

    EffectCombat combat{*this};
    EffectWorld reach{*this};
};
