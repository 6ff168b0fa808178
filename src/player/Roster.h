#pragma once

#include <string>

class Player;
class Hero;
class Actor;

// The six heroes and the party on the map: making and finding heroes, placing the party (and
// the pets) on a floor or in the hub, healing, experience, buffs and conditions for all of
// them, and the heroes the game lets speak. Works on the heroes of Player, which owns it.
class Roster {
public:
    explicit Roster(Player& player) : player(player) {}

    Hero* createHero(const std::string& heroId = "warrior");
    Hero* getHero(const std::string& heroId = "warrior") const;
    // Builds the party editor, orders the hub icons and the portraits.
    void createParty();
    // Places the party (and the pets outside the Sanctuary) on the cell, then frames the camera.
    void deployHeroesAt(int column, int row, bool revive = false);
    void healHeroes();
    Hero* firstLivingHero() const;
    Hero* firstDeadHero() const;
    // The active, living hero with the highest move speed (the first on ties), or null.
    Hero* fastestHero() const;
    // A uniformly chosen active, living hero, or null.
    Hero* randomLivingHero() const;
    int totalPolishedRings() const;
    int totalAtomRings() const;
    // Experience to every active hero, dead or alive, each checking for level-ups; the raid's
    // experience grows by it.
    void getExperience(int amount);
    void conditionReached(const std::string& condition);
    // Gives the buff to every active hero.
    void addBuff(const std::string& name, double amount, int frames);
    // Whether any of the six heroes has the buff running.
    bool buffActive(const std::string& name) const;
    // The hero leaves the six for good.
    void releaseHero(const Hero& hero);

private:
    Player& player;
    void placeFigure(Actor& figure, int column, int row, bool revive);
    void deployPets(int column, int row);
};
