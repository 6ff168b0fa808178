#pragma once

#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "actors/Actor.h"

class HeroPortrait;
class Equipment;
class HeroBuffsUI;
class HeroSkillsUI;
class HeroGear;
class HeroCombat;

// One hero figure: the player's six heroes (owned by Player for the whole run, in the party
// or not, and placed again on every floor), other players' heroes and friendly summoned
// heroes, which may leave mid-floor: whoever keeps a hero past a call keeps a weak_ptr.
// Owns its portrait and its equipment. Heroes ignore the crowd limit of a cell, stay on
// the map when they die and take a quarter of the God Hand's blow. Its stats are rebuilt
// from its row, its level and its gear (its HeroGear, which also draws the worn pictures);
// its reactions to hits, healing, death and trigger conditions are its HeroCombat's. Its
// saved form is a HeroRecord.
class Hero : public Actor {
public:
    static constexpr const char* C_INJURED = "injured";
    static constexpr const char* C_SURROUNDED = "surround";
    static constexpr const char* C_KILL = "kill";
    static constexpr const char* C_INJURED_FRIEND = "aid";
    static constexpr const char* C_CRITICAL = "critical";
    static constexpr const char* C_CYCLE = "cycle";
    static constexpr const char* C_NEXT = "next";
    static constexpr const char* C_INVADED = "invaded";

    std::string id;
    // Set while the hero stands in one of the three front party slots.
    bool active = false;
    double moveSpeed = 1;
    std::unique_ptr<HeroPortrait> portrait;
    std::unique_ptr<Equipment> equipment;
    // The buff list, which shows nothing.
    std::unique_ptr<HeroBuffsUI> buffsUI;
    // The two skills of the hero row and the unspent skill points.
    std::unique_ptr<HeroSkillsUI> skills;
    // The text of the last speech bubble this hero showed.
    std::string lastSaid;

    // A hero of the hero row (its "id" names the body picture), hunting the monster side.
    Hero(SpriteEntityManager* manager, const nlohmann::json& row, int posX, int posY);
    ~Hero() override;

    // Joins the map on its cell, then the party-side list (once).
    void joinMap() override;

    // Onto a cell or one step, lifting the fog around the hero.
    void addTo(int x, int y) override;
    bool moveTo(int x, int y, bool force = false) override;
    // Remembers the line in lastSaid, then shows the bubble.
    std::shared_ptr<Speech> say(const std::string& text, bool autoRemove = true) override;
    // Leaves the map; the buff list goes with it.
    void remove() override;
    bool isHeroKind() const override { return true; }
    bool isPartyHero() const override;
    // Only a shown hero of the party side lifts the fog: an invader keeps its room fogged.
    bool liftsFog() const override;
    bool ignoresCrowd() const override { return true; }
    bool leavesMapOnDeath() const override { return false; }
    // A hero of the party side is healed by the God Hand; one that hunts the party is hit.
    bool underHand() override;
    // Whether an equipped item has this id, and in how many slots.
    bool isWearing(const std::string& itemId) const;
    int isWearingTotal(const std::string& itemId) const;

    // The worn pieces, the stats they make and their pictures; the hits, potions, death and
    // conditions.
    HeroGear& gear() { return *gearPart; }
    HeroCombat& combat() { return *combatPart; }
    // The stats rebuilt from the row, the level and every worn piece (the share of life kept).
    void updateStats();
    // Takes every piece off without giving any back.
    void strip();
    // Takes the hero out of the game for good (the save was deleted): off the map, stripped,
    // its portrait and skill bar gone, out of the party list and of the player's six.
    void removeAndLock();
    // Levels as any actor, then the hero's panels; each earned level brings a skill point,
    // spent at once; a hero left at level 10 unlocks its skills.
    void levelUp(int levels = 1, bool showMessage = true) override;
    // The hero's saved form: id, player, name, level, experience, the ten slots, skills.
    nlohmann::json save() const;
    // Applies a saved record to a hero as made (level 1, nothing worn): the level, each
    // piece (old module names repaired), the skill levels.
    void load(const nlohmann::json& record);
    // The skill levels by index and the unspent points, as saved; the skill bar keeps them
    // current and takes the loaded levels.
    int skillLevels[2] = {0, 0};
    int skillPoints = 0;
    // The name shown for another player's hero (its player id when that is no number); the
    // row's "name" stays the key of the hero's saved record.
    std::string displayName;
    void lifeBarChanged() override;

    // --- hits, potions, death and conditions (the bodies are its HeroCombat's) ---
    static constexpr int PICK_UP_SLEEP = 20;
    static constexpr int GEM_GRANT = 100;

    void hurt(Actor& attacker) override;
    void heal(double amount, bool percent = false, bool sfx = true) override;
    // A party hero with "resurrect" and a Resurrection in the bag uses it instead of dying.
    void die(Actor* killer = nullptr) override;
    // Back to life as any actor, let out of a belly first (the party's revival in the hub).
    void revive() override;
    void executeAttack() override;
    void updateGraphics() override;
    // Picks up every floor item lying on the cell: gold and gems pay out, other loot goes to
    // the bag or, when the loot filter rejects it from ascension level 2 on, is sold.
    void pickUpItemAt(int x, int y);
    void updateBuffs() {}
    // The skills count their cooldowns while the hero is shown; the buff list runs every
    // frame (the portrait runs with the hero's graphics).
    void update() override;
    void resetCooldowns();
    void activateSkills();
    // A trigger condition: the skills of a living hero (active, for the player's own heroes)
    // and, for an active living hero, its gear, which may use a quick slot.
    void conditionReached(const std::string& condition) override;

private:
    std::unique_ptr<HeroCombat> combatPart;
    std::unique_ptr<HeroGear> gearPart;
};
