#pragma once

#include <cstdint>
#include <memory>
#include <string>

class LootFilter;
class Container;
class Image;
class TextField;
class TouchEvent;

// One on/off switch of the loot filter's panel: a plate under an upper-cased label, one row
// (25 pixels) per place in its list. A disabled switch is drawn faint. A touch-down on it
// flips it while the panel is more than half faded in. LootFilterPart and LootFilterRarity
// give the label its text and colour. Owned by its LootFilter.
class LootFilterToggle {
public:
    static constexpr double ROW_PITCH = 25;
    static constexpr double TOP = 10;
    static constexpr double OFF_ALPHA = 0.2;
    static constexpr double PLATE_W = 110;
    static constexpr double PLATE_H = 22;
    static constexpr const char* FONT = "16bfZX";
    static constexpr double FONT_SIZE = 16;

    LootFilter& filter;
    // The part or rarity the switch stands for, and its place in the list.
    std::string value;
    int index = 0;
    bool enabled = true;
    std::shared_ptr<Container> holder;
    std::shared_ptr<Image> plate;
    std::shared_ptr<TextField> label;

    LootFilterToggle(LootFilter& filter, std::string value, int index, double left, const std::string& text,
                     std::uint32_t color);
    virtual ~LootFilterToggle();
    LootFilterToggle(const LootFilterToggle&) = delete;
    LootFilterToggle& operator=(const LootFilterToggle&) = delete;

    // Flips the switch and its opacity.
    void toggle();

private:
    void touch(TouchEvent& event);
};
