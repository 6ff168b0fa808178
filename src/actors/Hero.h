#pragma once

#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "actors/Actor.h"

class Player;
class HeroPortrait;
class Equipment;
class HeroBuffsUI;

// One hero figure: the player's six heroes (owned by Player for the whole run, in the party
// or not, and placed again on every floor), other players' heroes and friendly summoned
// heroes, which may leave mid-floor: whoever keeps a hero past a call keeps a weak_ptr.
// Owns its portrait and its equipment. Heroes ignore the crowd limit of a cell, stay on
// the map when they die and take a quarter of the God Hand's blow.
class Hero : public Actor {
public:
    static constexpr const char* C_CYCLE = "cycle";
    static constexpr const char* C_NEXT = "next";
    static constexpr const char* C_INVADED = "invaded";

    // The player whose party the hero belongs to; set by Player for its own heroes.
    Player* player = nullptr;
    std::string id;
    // Set while the hero stands in one of the three front party slots.
    bool active = false;
    double moveSpeed = 1;
    std::unique_ptr<HeroPortrait> portrait;
    std::unique_ptr<Equipment> equipment;
    // The buff list, which shows nothing.
    std::unique_ptr<HeroBuffsUI> buffsUI;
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
    // The actor's frame, then the portrait and the buff list.
    void update() override;
    // Leaves the map; the portrait and the buff list go with it.
    void remove() override;
    bool isHeroKind() const override { return true; }
    bool isPartyHero() const override;
    bool ignoresCrowd() const override { return true; }
    bool leavesMapOnDeath() const override { return false; }
    // A hero of the party side is healed by the God Hand; one that hunts the party is hit.
    bool underHand() override;
    // Whether an equipped item has this id.
    bool isWearing(const std::string& itemId) const;
    // Picks up every floor item lying on the cell.
    void pickUpItemAt(int x, int y);
    void updateBuffs() {}
    void resetCooldowns() {}
    void activateSkills() {}
    void conditionReached(const std::string& condition) { (void)condition; }
};
