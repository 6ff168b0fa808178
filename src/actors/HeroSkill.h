#pragma once

#include <memory>
#include <nlohmann/json.hpp>
#include <string>

class Hero;
class HeroSkillsUI;
class Container;
class Image;
class TextField;

// One skill of one hero: a row of the skills table that casts its effect by itself when the
// hero reaches the row's trigger condition and the skill is ready, its bought level (each
// level takes one percent off the cooldown) and its button in the hero's skill bar. Owned by
// the hero's HeroSkillsUI for the hero's life.
class HeroSkill {
public:
    static constexpr int OPEN_STEP = 10;
    static constexpr int MIN_COOLDOWN = 3;
    static constexpr int BUTTON_GAP = 2;
    static constexpr double BUTTON_RISE = -24;

    Hero* hero;
    HeroSkillsUI* parent;
    nlohmann::json data;
    // The place in the bar (0 or 1); the skill opens at hero level (index + 1) x 10.
    int index;
    int level = 0;
    // Frames until ready; 0 or less is ready (-1 once the ready pop has shown).
    int cooldown = 0;
    std::shared_ptr<Container> holder;
    std::shared_ptr<Image> bg;
    std::shared_ptr<Image> image;
    std::shared_ptr<TextField> cooldownTxt;

    HeroSkill(Hero* hero, HeroSkillsUI* parent, nlohmann::json record, int index);
    ~HeroSkill();

    // Fires the skill when the condition is its row's and it is ready.
    void conditionReached(const std::string& condition);
    // Casts the skill if it is open, whatever its cooldown.
    void activate();
    // With force, adds levels for free; otherwise buys up to `amount` levels with points.
    void upgrade(int amount = 1, bool force = false);
    // max(3, cooldown - cooldown x level / 100) frames.
    double getCooldown() const;
    // Points the next level costs.
    int upgradeCost() const;
    void update();
    // Writes the level into the hero's saved skill levels.
    void keep();

    bool isOpen() const;
    // The upgraded form applies: the row is upgradeable, names an upgraded form and the
    // hero's behaviour holds the module of its hero id + "Skill".
    bool upgraded() const;
    std::string id() const;
    std::string condition() const;
    std::string name() const;
    std::string description() const;
    std::string effectId() const;

private:
    std::string text(const char* key) const;
    void showCooldown();
    void showReady();
};
