#pragma once

#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>
#include <vector>

#include "base/SafeList.h"
#include "world/SpriteEntity.h"

class AI;
class ActorStats;
class ActorBuffs;
class ActorAnimation;
class ActorFinder;
class ActorAttack;
class ActorDamage;
class LifeBar;
class Effect;
class Speech;
class TileEntity;

// The base of every fighting figure on the map (heroes, monsters, pets, floor loot, the
// plain figures of the hub): its life and levels, its stats and buffs, its behaviour, its
// steps and its attack cycle. Owned like every figure (see SpriteEntity). The attack cycle
// is its ActorAttack's, the damage pipeline, healing, death and levels its ActorDamage's;
// both are reached through the operations below, which the actor kinds extend (calling the
// base version). The kinds change what happens to them through the hooks below, never by
// being asked their kind.
class Actor : public SpriteEntity {
public:
    static constexpr double REMOVE_DELAY = 1.25;
    static constexpr double SAY_DELAY = 3.5;
    static constexpr int DOOR_WAIT = 30;
    static constexpr int RANDOM_STEP_GAP = 100;
    static constexpr int LOS_RANGE = 9;
    static constexpr double FLEE_LIFE = 0.4;

    // The actor's row (monster, hero) or record (loot).
    nlohmann::json data;
    int level = 1;
    int experience = 0;
    // Behaviour; null for floor items and the plain figures of the hub.
    std::unique_ptr<AI> ai;
    std::unique_ptr<LifeBar> lifeBar;
    std::unique_ptr<ActorStats> stats;
    std::unique_ptr<ActorBuffs> buffs;
    std::unique_ptr<ActorAnimation> animation;
    std::unique_ptr<ActorFinder> finder;
    double life = 10;
    double lifeMax = 10;
    bool dead = false;
    // Frames of immunity to all damage.
    int invul = 0;
    // Frames in which projectiles pass over the actor.
    int bulletInvul = 0;
    // A wind-up is under way.
    bool attacking = false;
    // The attack under way is a critical hit.
    bool critical = false;
    double totalAttacks = 0;
    int lastMoveRandom = 0;
    int remainingKnockback = 0;
    std::pair<int, int> knockBackDir{0, 0};
    // Frames until the behaviour's next decision.
    int sleep = 0;
    // The repeating effects acting for the actor (gear, its row, damage over time).
    SafeList<Effect, std::unique_ptr<Effect>> effectList;

    Actor(SpriteEntityManager* manager, std::string texture, int posX, int posY);
    ~Actor() override;

    // Joins the map, then takes its starting cell with moveTo.
    void joinMap() override;

    // --- placement, steps, attacks (the attack cycle is ActorAttack's) ---
    // Onto a cell at once; forgets the behaviour's plans, reattaches the life bar.
    void addTo(int x, int y) override;
    // One step: door opening, "static" refusal, random step on failure. True when moved.
    bool moveTo(int x, int y, bool force = false) override;
    // A step to a random free neighbour, at most once per 100 frames.
    void moveRandom();
    // Starts the wind-up on a living target (with the critical roll).
    void startAttack(const std::shared_ptr<Actor>& target);
    // Lands the blow (melee) or shoots (ranged) on the behaviour's attack target.
    virtual void executeAttack();
    // A volley of `picture` in the BulletPattern row `pattern` (defaults: the actor's own).
    void shootBullet(const std::string& picture = "", const nlohmann::json* pattern = nullptr,
                     const std::vector<std::weak_ptr<Actor>>& spared = {});
    // A volley of `picture` in the pattern `pattern` shot from the target's place, sparing it.
    void volleyFrom(Actor& target, const std::string& picture, const std::string& pattern);
    // Stops a short pause for 240 frames more; no effect on an actor already waiting longer.
    void stun(bool speak = true);
    // Pushes the target (default: the attack target) by `cells` (default: own knockback stat).
    void knockback(Actor* target = nullptr, int cells = 0);
    // Pushed by a blow: walks up to `cells` cells along `direction` and pauses.
    void knockedBack(std::pair<int, int> direction, int cells);
    // Travels the rest of a knockback that met a wall.
    void knockbackBounce();
    // Runs to a random room below 40 percent life (module "flee").
    void flee();
    // Lifts the fog around the actor.
    void updateLOS(int range = LOS_RANGE);
    void updateEffects();
    void updateGraphics() override;
    void update() override;
    // A speech bubble over the actor; with autoRemove it goes 3.5 seconds later.
    virtual std::shared_ptr<Speech> say(const std::string& text, bool autoRemove = true);
    // The text upper-cased as a white floating line over the actor, its left edge at the
    // middle of the body plus offsetX and its top at the body's top plus offsetY.
    static constexpr double EXPRESS_X = -10;
    static constexpr double EXPRESS_Y = 5;
    void express(const std::string& text, double offsetX = EXPRESS_X, double offsetY = EXPRESS_Y);

    // The pauses of the attack cycle, in frames, from the stats and running buffs.
    int windUpPause() const;
    int recoveryPause() const;

    // --- damage, healing, death, experience (the base versions are ActorDamage's) ---
    // A hit from an attacker's attack damage, through every bonus and guard.
    virtual void hurt(Actor& attacker);
    // Direct damage; kills only when there is an attacker (other callers call die).
    virtual void damage(double amount, bool percent = false, Actor* attacker = nullptr);
    // Raises life (a share of lifeMax with percent) up to lifeMax; nothing for the dead.
    virtual void heal(double amount, bool percent = false, bool sfx = true);
    // The attacker's share of a hit it dealt.
    virtual void lifeSteal(double amount);
    // Life 0, dead, kill experience; a figure other than a hero leaves the map 1.25 s later.
    virtual void die(Actor* killer = nullptr);
    virtual void revive();
    // A gold item on a walkable neighbour (or the actor's own cell).
    void dropGold();
    virtual void levelUp(int levels = 1, bool showMessage = true);
    void checkLevelUp();
    virtual void getExperience(int amount);
    double getDPS() const;
    void setEffects();
    // Appends a periodic effect for each entry {type, amount, coolDown} of the list, its
    // record taken from the main data's "Effects".
    void addEffects(const nlohmann::json& entries);
    // Off the map, out of the monster list and the floor-loot list.
    void remove() override;

    // Alive, with a behaviour that hunts another side than `side`.
    bool standsAgainst(const std::string& side) const override;
    // The God Hand strikes a figure of the monster side (see takeHandBlow).
    bool underHand() override;

    // Kind hooks, answered by the kinds: a hero figure (any side), a monster (scaled by the
    // ascension level), loot on the floor, one of the player's own heroes.
    virtual bool isHeroKind() const { return false; }
    virtual bool isMonster() const { return false; }
    virtual bool isFloorItem() const { return false; }
    virtual bool isPartyHero() const { return false; }
    // A pet: a captured beast or a creature a skill calls up (a Summon), never a hero. Pets
    // keep off doors, share the heroes' fury, damage and speed boosts and wander when idle.
    virtual bool isPet() const { return false; }
    // A figure whose steps and placings lift the fog around it: a shown hero of the party.
    virtual bool liftsFog() const { return false; }
    // A champion monster stops even a piercing projectile.
    virtual bool isChampion() const { return false; }
    // A boss's answer to a hero taking the food it dropped ("Meat", "Apple"); others do nothing.
    virtual void enrage() {}
    // Death hooks: a figure that falls without the death sound in a dungeon (pets and
    // summoned creatures), and one that stays on the map when dead (heroes).
    virtual bool silentDeath() const { return false; }
    // A trigger condition ("kill", "injured", ...) for the figure; only heroes react.
    virtual void conditionReached(const std::string& condition) { (void)condition; }
    // The life bar was refreshed (a hero shows its life on its portrait too).
    virtual void lifeBarChanged() {}
    virtual bool leavesMapOnDeath() const { return true; }
    // The side the behaviour hunts; empty without a behaviour.
    const std::string& targetType() const;
    // On the monster side (hunts "hero").
    bool onMonsterSide() const;
    bool hasModule(const std::string& module) const;
    std::shared_ptr<Actor> self();

protected:
    // The body picture of a monster row: "enemies/<dungeon>/<id>".
    static std::string monsterTexture(const nlohmann::json& row);
    // Keeps the monster row, hunts `side`, loads the stats and takes full life.
    void takeMonsterRow(const nlohmann::json& row, const char* side);
    // Takes this actor out of one of the manager's actor lists.
    void leaveList(SafeList<Actor>& list);
    // The God Hand's blow on a visible, living figure that hunts the party: it dies when the
    // blow (divided by `toughness`) reaches its life, otherwise it takes the damage.
    bool takeHandBlow(double toughness);

private:
    std::unique_ptr<ActorAttack> attackCycle;
    std::unique_ptr<ActorDamage> damageRules;

    void revealCell(TileEntity& cell);
};
