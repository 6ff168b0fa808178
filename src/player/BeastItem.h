#pragma once

#include <memory>
#include <nlohmann/json.hpp>
#include <string>

class Beastmaster;
class Container;
class Image;
class TextField;
class TouchEvent;

// One captured monster in the beast keeper's roster: its level, its monster record scaled to
// that level, whether it follows the party as a pet, and its card in the keeper's grid.
// Owned by the Beastmaster's list.
class BeastItem {
public:
    static constexpr double COLUMN_WIDTH = 67;
    static constexpr double PICTURE_SCALE = 0.6;
    static constexpr double POP_SCALE = 0.85;
    static constexpr const char* FONT = "16bfZX";
    static constexpr const char* SMALL_FONT = "04b03_8";

    Beastmaster& manager;
    // The monster's row, levelled to `level` and marked as a monster for the info panel.
    nlohmann::json data;
    int level = 1;
    int index = 0;
    bool active = false;
    bool hovered = false;

    std::shared_ptr<Container> holder;
    std::shared_ptr<Image> plate;
    std::shared_ptr<Image> picture;
    std::shared_ptr<Image> select;
    std::shared_ptr<TextField> levelTxt;
    std::shared_ptr<TextField> nameTxt;

    // A new beast of the monster row at the level, placed at `index` in the grid.
    BeastItem(Beastmaster& manager, const nlohmann::json& row, int level, int index);
    ~BeastItem();

    int uid() const;
    void activate();
    void deactivate();
    // Adds levels up to the cap; a level already past the cap is kept.
    void levelUp(int amount);
    // Rewrites the level label for the current cap.
    void updateLabel();
    // Out of the grid and of the roster.
    void remove();
    void update();

private:
    nlohmann::json row;
    void rebuild();
    void touch(TouchEvent& event);
};
