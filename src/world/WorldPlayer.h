#pragma once

#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <utility>
#include <vector>

class Hero;
class Enemy;
class TileEntity;

// What the world needs of the player's side (the party, the ascension record, the God Hand,
// the hub panels), so that the cells, floors and figures never reach into the player's
// classes. Player implements it; tests use a stand-in. Reached through WorldContext.
class WorldPlayer {
public:
    // The hub figures whose tap opens a panel of the player's side.
    enum class HubPanel { Shop, Beastmaster, WeeklyEvent, Arena };

    virtual ~WorldPlayer() = default;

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
    // The party is leaving for the next floor ("goingNext").
    virtual bool leavingFloor() const = 0;
    // The best floor reached in the endless dungeon.
    virtual void recordEndlessFloor(int floor) = 0;

    // Forgets the party's walk target and its arrival action.
    virtual void clearTarget() = 0;
    // The party walks to the hub cell and runs `arrive` there.
    virtual void walkInHub(int column, int row, std::function<void()> arrive) = 0;
    virtual void openHubPanel(HubPanel panel) = 0;
    // The shop or the beast keeper's panel is open (the keepers then stand still).
    virtual bool keeperPanelOpen() const = 0;

    // The God Hand holds a capture box (a tap on a monster then captures it).
    virtual bool holdsCaptureBox() const = 0;
    // Uses the held capture box on the monster; false when no box is held.
    virtual bool capture(Enemy& monster) = 0;
    // The God Hand's tap on a cell, and the cell it last touched.
    virtual void handTouchTile(TileEntity& cell) = 0;
    virtual void handAt(int column, int row) = 0;
    // The God Hand's upgrade level and its charge in percent.
    virtual double handLevel() const = 0;
    virtual double handCharge() const = 0;
    // The God Hand's blow finished off a wounded figure.
    virtual void handLastHit() = 0;
    virtual void closeInventory() = 0;

    // What the fighting reads and records on the player's side.
    // Whether any of the six heroes has the buff running.
    virtual bool buffActive(const std::string& name) const = 0;
    // The ascended-wisdom bonus of a stat, in percent.
    virtual double wisdom(const std::string& key) const = 0;
    // Keeps the larger of a record counter ("maxDamage", "maxHeal", ...) and the value.
    virtual void recordMax(const std::string& counter, double value) = 0;
    // Damage dealt to the monster side, for the damage-per-second meter.
    virtual void monsterDamaged(double amount) = 0;
    // A hero reached the down stairs: the party leaves for the next floor (once).
    virtual void stairsReached() = 0;
    // The hub cell a tapped door sends this hero to, if any (an inactive hero is sent only
    // when the door does not ask for active heroes).
    virtual std::optional<std::pair<int, int>> hubTarget(bool heroActive) const = 0;
    // A hero reached the hub target: the door's stored action runs (again on every arrival
    // until it is cleared).
    virtual void hubTargetReached() = 0;
    // The cell the God Hand touched last, if any.
    virtual std::optional<std::pair<int, int>> handLastTouched() const = 0;
    // What effects give and ask of the player's side.
    // One random levelled gear item into the bag.
    virtual void giveRandomItem() = 0;
    // One item of the items-table row with this id into the bag.
    virtual void giveItem(const std::string& itemId) = 0;
    // The player ascends.
    virtual void ascend() = 0;
    // A friendly hero of another player comes to fight beside the party.
    virtual void fetchFriendlyHero() = 0;
    // The God Hand waits for the choice of a targeting consumable (flag: "isSoulBound", ...).
    virtual void startHandTarget(const std::string& flag) = 0;
    // Whether the weekly-event run has the modifier.
    virtual bool eventModifier(const std::string& id) const = 0;
    // Sends a game event (the event bus of the director) with one text argument or none.
    virtual void gameEvent(const std::string& type, const std::string& argument = "") = 0;
    // The player's id, written into every saved hero record.
    virtual std::string playerId() const = 0;
    // The raid's monster counter grows by one; the new count ("raidEnemies").
    virtual int countRaidEnemy() = 0;
    // Adds to a lifetime counter ("enemiesKilled", "flyerUsedNoAds", "boss1Defeated", ...).
    virtual void addCounter(const std::string& label, double amount = 1) = 0;
    // Every active hero gains the experience (the fraction dropped).
    virtual void partyExperience(double amount) = 0;

    // The loot a hero picks up. Gold given to the player ("getGold", a negative amount
    // spends), and the raid's gold and item counters.
    virtual void receiveGold(double amount) = 0;
    virtual void countRaidLoot(double gold, int items) = 0;
    // Gems granted through the back end.
    virtual void grantGems(int amount) = 0;
    // Whether the loot filter keeps the record.
    virtual bool shouldLoot(const nlohmann::json& record) const = 0;
    // Gives the record to the player's bag (stacking consumables by name).
    virtual void addToBag(const nlohmann::json& record) = 0;
    // The bag's look-up by containment of the name (bag cells first, then the quick slots):
    // the record found, or null; `inQuickSlot` tells where it lies.
    virtual nlohmann::json* findInBag(const std::string& name, bool* inQuickSlot = nullptr) = 0;
    // Takes one unit of the record found by findInBag (the last unit empties its cell).
    virtual void useOneFromBag(nlohmann::json* record) = 0;
    // A soulbound item was picked up on the boss floor of the dungeon.
    virtual void clearBoss(int dungeonIndex) = 0;
    // No active party hero is left alive: the raid is lost.
    virtual void everybodyDead() = 0;
    // Uses the consumable of the quick-slot cell (column, row of the 2 x 2 grid) on the hero.
    virtual void useQuickSlot(int column, int row, Hero& hero) = 0;
    // The director's dungeon timer in frames (the "cycle" condition counts its turns).
    virtual int dungeonTimer() const = 0;
    // The hero leaves the player's six for good (the save was deleted).
    virtual void releaseHero(const Hero& hero) = 0;
};
