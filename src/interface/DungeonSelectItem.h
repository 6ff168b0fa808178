#pragma once

#include <memory>
#include <string>

class DungeonSelect;
class Container;
class TextField;
class TouchEvent;

// One button of the dungeon panel: the dungeon's name and a status line telling whether it is
// open, cleared, or what unlocks it. Owned by DungeonSelect.
class DungeonSelectItem {
public:
    static constexpr const char* SMALL_FONT = "04b03_8";
    static constexpr const char* BIG_FONT = "16bfZX_gray";
    static constexpr int WIDTH = 119;
    static constexpr int HEIGHT = 38;

    DungeonSelect* dungeonSelect;
    int index;
    std::shared_ptr<Container> holder;
    std::shared_ptr<TextField> smallTxt;
    std::shared_ptr<TextField> bigTxt;

    DungeonSelectItem(DungeonSelect* dungeonSelect, int index);

    bool isUnlocked() const;
    bool isCleared() const;
    // The status line for the player's current progress.
    std::string statusText() const;
    // Refreshes texts, opacity and touchability.
    void update();
    void touch(TouchEvent& event);
};
