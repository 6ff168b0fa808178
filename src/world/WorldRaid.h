#pragma once

#include <string>

// What the raid reports to the player's side and asks of it: the way down and the wipe, the
// game events, the counters and records, and what effects start (an ascension, a friendly
// hero). Player implements it (through its world view); tests use a stand-in. Reached
// through WorldContext.
class WorldRaid {
public:
    virtual ~WorldRaid() = default;

    // A hero reached the down stairs: the party leaves for the next floor (once).
    virtual void stairsReached() = 0;
    // The party is leaving for the next floor ("goingNext").
    virtual bool leavingFloor() const = 0;
    // No active party hero is left alive: the raid is lost.
    virtual void everybodyDead() = 0;
    // The director's dungeon timer in frames (the "cycle" condition counts its turns).
    virtual int dungeonTimer() const = 0;
    // The best floor reached in the endless dungeon.
    virtual void recordEndlessFloor(int floor) = 0;
    // The player ascends.
    virtual void ascend() = 0;
    // A friendly hero of another player comes to fight beside the party.
    virtual void fetchFriendlyHero() = 0;
    // Sends a game event (the event bus of the director) with one text argument or none.
    virtual void gameEvent(const std::string& type, const std::string& argument = "") = 0;
    // The raid's monster counter grows by one; the new count ("raidEnemies").
    virtual int countRaidEnemy() = 0;
    // Adds to a lifetime counter ("enemiesKilled", "flyerUsedNoAds", "boss1Defeated", ...).
    virtual void addCounter(const std::string& label, double amount = 1) = 0;
    // Keeps the larger of a record counter ("maxDamage", "maxHeal", ...) and the value.
    virtual void recordMax(const std::string& counter, double value) = 0;
    // Damage dealt to the monster side, for the damage-per-second meter.
    virtual void monsterDamaged(double amount) = 0;
};
