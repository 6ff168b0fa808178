#pragma once

#include <string_view>

class Actor;
class Effect;

// The kinds of one effect that reach the floor, the player's side and the area changes:
// revival, rats, warps, alerts, items, a boss, travel, the flyer and the God Hand's
// targeting consumables. Each acts on one target of a cast and says whether it did its
// work. Owned by its Effect, which picks the targets.
class EffectWorld {
public:
    using Kind = bool (EffectWorld::*)(Actor&);

    explicit EffectWorld(Effect& effect) : effect(effect) {}
    EffectWorld(const EffectWorld&) = delete;
    EffectWorld& operator=(const EffectWorld&) = delete;

    // The kind of this name that reaches the world, or null when it is none.
    static Kind kindOf(std::string_view name);
    bool apply(Kind kind, Actor& t) { return (this->*kind)(t); }

private:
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
    bool travelBlocked() const;

    Effect& effect;
};
