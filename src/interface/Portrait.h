#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "interface/PortraitCompare.h"
#include "world/WorldHud.h"

class Hero;
class Director;
class Container;
class Image;
class TextField;
class TouchEvent;
class ItemUI;
class Player;

// One hero's row at the bottom of the screen (dressed picture, name, level, health, a life
// bar with a lagging red trail) with the stat line and the equipment panel hanging under it.
// Touching it opens it; while an item is held or inspected its texts show what wearing the
// item would change (its PortraitCompare's). Owned by its Hero, which knows it as a HeroPortrait; a hero
// summon's portrait is never placed on a layer.
class Portrait : public HeroPortrait {
public:
    static constexpr double BAR_WIDTH = 111;
    static constexpr double ROW_GAP = 34;
    static constexpr double STATS_BELOW = 10;
    static constexpr double EQUIPMENT_BELOW = 46;
    static constexpr double SNAP = 0.05;
    static constexpr double FADE_SNAP = 0.01;
    static constexpr int RED_HOLD = 15;
    static constexpr int CALM = 40;

    static constexpr uint32_t STAT_NEUTRAL = 0xE5DAD3;
    static constexpr uint32_t STAT_BETTER = 0xB5D619;
    static constexpr uint32_t STAT_WORSE = 0xE28B8B;
    static constexpr uint32_t HEALTH_NEUTRAL = 0x191317;
    static constexpr uint32_t HEALTH_BETTER = 0x4B761D;
    static constexpr uint32_t HEALTH_WORSE = 0xD04848;
    static constexpr const char* STATS[6] = {"attackDamage", "attackSpeed", "critChance",
                                             "lifeSteal",    "moveSpeed",   "critDamage"};

    Hero* actor;
    Director* director;
    int index = 0;
    std::shared_ptr<Container> holder;
    std::shared_ptr<Image> bg;
    std::shared_ptr<Image> lifeBarRed;
    std::shared_ptr<Image> lifeBar;
    std::shared_ptr<TextField> nameTxt;
    std::shared_ptr<TextField> levelTxt;
    std::shared_ptr<TextField> healthTxt;
    std::shared_ptr<Container> heroPicture;
    std::shared_ptr<Container> extendedHolder;
    std::shared_ptr<Container> equipmentHolder;
    std::map<std::string, std::shared_ptr<TextField>> statsMap;
    std::map<std::string, std::shared_ptr<TextField>> statsCompareMap;
    bool opened = false;
    bool extendedOpen = false;
    int stabilized = 0;
    // Frames run (the world's sleep tests count them).
    int updates = 0;
    // The widths of the life bar and of its red trail.
    double lifeWidth = BAR_WIDTH;
    double redWidth = BAR_WIDTH;
    // Whether the portrait lies on the heroui layer (never for a hero summon).
    bool placed = false;
    // The row's y on the screen (the drop bands read it).
    double y = 0;

    Portrait(Hero* hero, Director* director);
    ~Portrait() override;

    // Puts the three parts on the heroui layer at the bottom edge, invisible, and stacks them.
    void place();
    void updateIndex(int slot);
    void setHealth() override { setHealth(true); }
    void setHealth(bool checkCompare);
    void setExperience() override;
    void setStats() override;
    void setHeroPicture() override;
    void toggle();
    void close();
    void back();
    // The comparison (see PortraitCompare).
    void compareItem(const ItemUI& item);
    void compareObject(const nlohmann::json& record);
    void resetCompare();
    PortraitCompare& comparison() { return comparing; }
    // The spread of the record's bullet pattern (0 without one).
    double spreadOf(const nlohmann::json& record) const;
    void update() override;
    void remove() override;
    std::shared_ptr<Container> container() const override { return holder; }
    std::shared_ptr<Container> gearContainer() const override { return equipmentHolder; }

    // The row's resting y for the facts (H the screen height).
    static double rowTarget(int index, double screenHeight, bool bagOpen, int openedIndex, bool thisOpen);
    // Puts the bag, the combinator and every placed portrait's parts in their order on the layer.
    static void restack(Player& player);

private:
    PortraitCompare comparing{*this};

    void build();
    // The hero row's name, upper-cased (the row is known once the hero is built).
    void refreshName();
    std::shared_ptr<TextField> makeText(double w, double h, const char* font, double size, uint32_t color);
    void onTouch(TouchEvent& touch);
    void hoverText(const std::shared_ptr<TextField>& field, std::function<std::string()> description);
    void updateBars();
    void updatePlace();
    void updateLook();
    Player& player() const;
};
