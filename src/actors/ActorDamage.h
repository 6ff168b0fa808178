#pragma once

class Actor;

// The changes to an actor's life and levels: a hit taken from an attacker through every bonus
// and guard, direct damage, healing, life steal, the God Hand's blow, death with its kill
// experience and delayed removal, revival and the level rule. Owned by its Actor and reached
// through the actor's own operations (hurt, damage, heal, die, ...), which the actor kinds
// extend; every call back into the actor goes through those operations, so a kind's
// extension runs wherever the base pipeline meets it.
class ActorDamage {
public:
    explicit ActorDamage(Actor& owner);

    void hurt(Actor& attacker);
    void damage(double amount, bool percent, Actor* attacker);
    void heal(double amount, bool percent, bool sfx);
    void lifeSteal(double amount);
    void die(Actor* killer);
    void revive();
    void levelUp(int levels, bool showMessage);
    // The God Hand's blow on a visible, living figure that hunts the party: it dies when the
    // blow (divided by `toughness`) reaches its life, otherwise it takes the damage.
    bool takeHandBlow(double toughness);

private:
    Actor& actor;

    // A blow's damage from the attacker's side: its bonuses, buffs and critical hit.
    double blowDamage(Actor& attacker);
    // Blocks, immunity and "unique": the guards every kind of damage passes.
    double guarded(double amount) const;
    // The share of a hit a nearby "redirect" hero takes off a party hero.
    double redirected(double d);
    void recordMonsterDamage(double amount, bool counters);
    // The experience a kill of this actor gives at ascension level R.
    int killExperience(int ascension) const;
    // The actor's projectiles vanish one after another.
    void killBullets();
};
