#pragma once

#include <string_view>

class Actor;
class Effect;

// The fighting kinds of one effect: life, damage over time, stuns, kills, levels, buffs,
// projectile bursts, summoned creatures and the mirror copy. Each acts on one target of a
// cast and says whether it did its work. Owned by its Effect, which picks the targets.
class EffectCombat {
public:
    using Kind = bool (EffectCombat::*)(Actor&);

    explicit EffectCombat(Effect& effect) : effect(effect) {}
    EffectCombat(const EffectCombat&) = delete;
    EffectCombat& operator=(const EffectCombat&) = delete;

    // The fighting kind of this name, or null when it is none.
    static Kind kindOf(std::string_view name);
    bool apply(Kind kind, Actor& t) { return (this->*kind)(t); }

private:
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

    Effect& effect;
};
