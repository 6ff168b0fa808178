#pragma once

#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "frame/SafeList.h"
#include "world/SpriteEntity.h"

class AI;

// The base of every fighting figure on the map (heroes, monsters, pets, floor loot): its
// life, its behaviour and the operations that change its life. Owned like every figure
// (see SpriteEntity). Stats, buffs, attacks and the floating feedback build on this; kinds
// change what happens to them through the hooks below, never by being asked their kind.
class Actor : public SpriteEntity {
public:
    static constexpr double REMOVE_DELAY = 1.25;

    double life = 100;
    double lifeMax = 100;
    bool dead = false;
    // Frames of immunity left; damage is ignored while above 0.
    int invul = 0;
    // The actor's row (monster, hero) or record (loot).
    nlohmann::json data;
    std::unique_ptr<AI> ai;

    Actor(SpriteEntityManager* manager, std::string texture, int posX, int posY);
    ~Actor() override;

    // Joins the map, then takes its starting cell with moveTo.
    void joinMap() override;
    // Off the map, out of the monster list and the floor-loot list.
    void remove() override;

    // Raises life (a share of lifeMax with percent) up to lifeMax; nothing for the dead.
    virtual void heal(double amount, bool percent = false, bool sfx = true);
    // Direct damage; kills only when there is an attacker (other callers call die).
    virtual void damage(double amount, bool percent = false, Actor* attacker = nullptr);
    // Life 0, dead; unless it stays (leavesMapOnDeath) it leaves the map 1.25 seconds later.
    virtual void die(Actor* killer = nullptr);

    // Alive, with a behaviour that hunts another side than `side`.
    bool standsAgainst(const std::string& side) const override;
    // The God Hand strikes a figure of the monster side (see takeHandBlow).
    bool underHand() override;

    // Death hooks: a figure that falls without the death sound in a dungeon (pets and
    // summoned creatures), and one that stays on the map when dead (heroes).
    virtual bool silentDeath() const { return false; }
    virtual bool leavesMapOnDeath() const { return true; }

protected:
    // The body picture of a monster row: "enemies/<dungeon>/<id>".
    static std::string monsterTexture(const nlohmann::json& row);
    // Keeps the monster row, hunts `side` and takes the row's health as full life.
    void takeMonsterRow(const nlohmann::json& row, const char* side);
    // Takes this actor out of one of the manager's actor lists.
    void leaveList(SafeList<Actor>& list);
    // The God Hand's blow on a visible, living figure that hunts the party: it dies when the
    // blow (divided by `toughness`) reaches its life, otherwise it takes the damage.
    bool takeHandBlow(double toughness);
};
