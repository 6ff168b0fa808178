#pragma once

#include <memory>
#include <string>
#include <vector>

class Hero;

// What the world reads of the player's party and record: the six heroes, the ascension level,
// the cleared bosses, the quests and the bonuses the fighting applies. Player implements it
// (through its world view); tests use a stand-in. Reached through WorldContext.
class WorldParty {
public:
    virtual ~WorldParty() = default;

    // The party's six heroes, in the order of the party slots.
    virtual const std::vector<std::shared_ptr<Hero>>& partyHeroes() const = 0;
    // The ascension level ("resetLevel").
    virtual int ascension() const = 0;
    // Whether this ascension keeps every item ("ascendSoul").
    virtual bool keepsItemsOnAscension() const = 0;
    virtual bool bossCleared(int dungeonIndex) const = 0;
    virtual bool questActive(const std::string& quest) const = 0;
    // The player plays without the back end.
    virtual bool isGuest() const = 0;
    // The active hero furthest on its way (null without one): the fog follows it.
    virtual Hero* fastestHero() const = 0;
    // Whether any of the six heroes has the buff running.
    virtual bool buffActive(const std::string& name) const = 0;
    // The ascended-wisdom bonus of a stat, in percent.
    virtual double wisdom(const std::string& key) const = 0;
    // Whether the weekly-event run has the modifier.
    virtual bool eventModifier(const std::string& id) const = 0;
    // The player's id, written into every saved hero record.
    virtual std::string playerId() const = 0;
    // Every active hero gains the experience (the fraction dropped).
    virtual void partyExperience(double amount) = 0;
    // The hero leaves the player's six for good (the save was deleted).
    virtual void releaseHero(const Hero& hero) = 0;
};
