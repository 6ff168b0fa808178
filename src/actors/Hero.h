#pragma once

#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "actors/Actor.h"

class HeroPortrait;
class Equipment;
class HeroBuffsUI;
class HeroSkillsUI;
class Container;

// One hero figure: the player's six heroes (owned by Player for the whole run, in the party
// or not, and placed again on every floor), other players' heroes and friendly summoned
// heroes, which may leave mid-floor: whoever keeps a hero past a call keeps a weak_ptr.
// Owns its portrait and its equipment. Heroes ignore the crowd limit of a cell, stay on
// the map when they die and take a quarter of the God Hand's blow. Its stats are rebuilt
// from its row, its level and its gear (HeroGear.cpp), and its saved form is a HeroRecord.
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
    // The worn gear pictures over the body picture, and the cloak under it.
    std::shared_ptr<Container> overlay;
    std::shared_ptr<Container> underlay;
    // Frames since the last hurt line (counted up to 121) and until the next potion.
    int lastExpress = 0;
    int potionCd = 0;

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

    // --- stats, gear pictures and the saved record (HeroGear.cpp) ---
    // The stats of the row and the level alone (growth once per level), modules and
    // periodic effects emptied.
    void resetStats();
    // resetStats, then every worn piece's stats, effects and module; the share of life is
    // kept (full life when there was no maximum to take a share of).
    void updateStats();
    // Redraws the worn pictures ("items/<type>/<id> (2)") over the body, the cloak under it.
    void updateOverlay();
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

    // --- hits, potions, death and conditions (HeroCombat.cpp) ---
    static constexpr double HURT_SHARE = 0.4;
    static constexpr double POTION_SHARE = 0.3;
    static constexpr int POTION_COOLDOWN = 25;
    static constexpr int EXPRESS_GAP = 120;
    static constexpr int PICK_UP_SLEEP = 20;
    static constexpr int GEM_GRANT = 100;
    // The dying line floats a little left of and higher than the other big lines.
    static constexpr double DIE_LINE_X = -15;
    static constexpr double DIE_LINE_Y = -5;
    // The names looked for in the bag, in this order, by a hero who drinks.
    static const std::vector<std::string> POTIONS;

    void hurt(Actor& attacker) override;
    void heal(double amount, bool percent = false, bool sfx = true) override;
    // A party hero with "resurrect" and a Resurrection in the bag uses it instead of dying.
    void die(Actor* killer = nullptr) override;
    // Back to life as any actor, let out of a belly first (the party's revival in the hub).
    void revive() override;
    // The party-wiped test, after a hero's death or swallow: when no active hero of the
    // player's party (hero summons aside) stands alive and unswallowed, the party has fallen.
    static void checkPartyWiped(WorldContext& w);
    // A swallowed hero ("eaten") is let out and shown again; nothing for any other hero.
    void leaveBelly();
    void executeAttack() override;
    void updateGraphics() override;
    // Life to its maximum (the party's revival in the hub).
    void fullHeal();
    // Drinks the first healing item found; false when there is none.
    bool drinkPotion();
    // Casts the bag's Resurrection on the hero; false (nothing used) when there is none or
    // its effect cannot be found.
    bool useResurrection();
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
    void dropTrophy();
};
