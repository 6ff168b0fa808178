#pragma once

#include <memory>
#include <string>
#include <utility>

class Actor;

// An actor's attack cycle: the wind-up with its critical roll, the blow or the volley that
// lands it, the pauses of both from the stats and running buffs, the stun, and the knockback
// a blow gives and a pushed actor walks. Owned by its Actor and reached through the actor's
// own operations (startAttack, executeAttack, stun, knockback, ...).
class ActorAttack {
public:
    static constexpr int STUN_FRAMES = 240;
    static constexpr int WALL_KNOCK_WAIT = 17;

    explicit ActorAttack(Actor& owner);

    void startAttack(const std::shared_ptr<Actor>& target);
    void executeAttack();
    void stun(bool speak);
    // Pushes the target (default: the attack target) by `cells` (default: own knockback stat).
    void knockback(Actor* target, int cells);
    // The pushed side: walks up to `cells` cells along `direction` and pauses.
    void knockedBack(std::pair<int, int> direction, int cells);
    void knockbackBounce();
    int windUpPause() const;
    int recoveryPause() const;

private:
    Actor& actor;

    // A knockback walk from the own cell along knockBackDir: cells counted, wall met.
    std::pair<int, bool> knockWalk();
    double attackRate() const;
    double wisdom(const std::string& key) const;
    void meleeHit(Actor& target);
};
