#pragma once

#include <memory>
#include <nlohmann/json.hpp>

#include "actors/Actor.h"

class EnemyLoot;

// A monster of the monster side, built from a row of the enemies or bosses table; `data`
// is its own copy of the row, changed by the weekly-event modifiers and by the variants
// (champion, giant, combined). Lives in the monster list from construction to death. Its
// hits, heals and level-ups add to the actor's; its death gives the party experience and
// rolls its loot (its EnemyLoot's); a looter eats floor items (LootPickUp.cpp).
class Enemy : public Actor {
public:
    static constexpr double CHAMPION_HEALTH = 2.2;
    static constexpr double GIANT_HEALTH = 3;
    static constexpr double GIANT_ATTACK_SPEED = 3;
    static constexpr double CHAMPION_SCALE = 1.25;
    static constexpr int EYEBALL_CROWD = 30;
    static constexpr double EYEBALL_GROWTH = 1.4;

    bool champion = false;
    bool giant = false;
    bool combined = false;

    // `boss` keeps the variants' ordinary chances away (bosses and the boss of a room).
    Enemy(SpriteEntityManager* manager, const nlohmann::json& row, int posX, int posY, bool boss = false);
    ~Enemy() override;

    // Joins the map on its cell, then the monster list; a monster with no walkable cell under
    // it, or made on the title screen, dies at once.
    void joinMap() override;
    bool moveTo(int x, int y, bool force = false) override;
    void hurt(Actor& attacker) override;
    void damage(double amount, bool percent = false, Actor* attacker = nullptr) override;
    void heal(double amount, bool percent = false, bool sfx = true) override;
    // The actor's death, then the event, the raid counter, the loot and the party experience.
    void die(Actor* killer = nullptr) override;
    // Off the map (captured, or the floor cleared): out of its room's population too.
    void remove() override;
    // A level earned by experience is always exactly one; experience then returns to 0.
    void levelUp(int levels = 1, bool showMessage = true) override;
    void updateGraphics() override;
    bool isMonster() const override { return true; }
    bool isChampion() const override { return champion; }
    // Any monster but the dragon can be captured with the God Hand's capture box.
    bool capturedBy(WorldHand& hand) override;

    // Merges a random monster row (never a "summon" one) into this monster.
    void combine();
    // A looting monster eats every floor item lying on the cell it reached.
    void pickUpItemAt(int x, int y);
    // The loot roll at death (none for the family "spawn").
    virtual void dropLoot();
    // One Gold on each orthogonal neighbour that can be walked.
    void dropGoldCircle();
    // Keeps the floor's weakest tracked monster current.
    void updateLowestHealth();

private:
    bool boss;
    // The raid's monster counter as this monster's death left it.
    int raidKills = 0;
    std::unique_ptr<EnemyLoot> loot;
    void applyVariants();
    void eyeballsReturn();
    // Leaves the population of the room that spawned it (and drops members long gone).
    void leaveRoom();
};
