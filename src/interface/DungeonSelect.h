#pragma once

#include <memory>
#include <vector>

class Director;
class Container;
class Image;
class TouchEvent;
class DungeonSelectItem;

// The hub's dungeon selection panel behind the dungeon door: one button per dungeon that can
// be chosen, each with its name and status line. Built once by UI, it lives in the `ui` layer
// for the whole run; closed it is transparent and takes no touches.
class DungeonSelect {
public:
    static constexpr int PANEL_WIDTH = 260;
    static constexpr int PANEL_HEIGHT = 220;
    // Taps this far below the panel's top edge close it.
    static constexpr int CLOSE_BAND = 44;
    static constexpr int DUNGEON_NUMBERS[] = {0, 1, 2, 3, 4, 5, 10, 11, 12};

    Director* director;
    bool opened = false;
    std::shared_ptr<Container> holder;
    std::shared_ptr<Image> bg;
    std::vector<std::unique_ptr<DungeonSelectItem>> list;

    explicit DungeonSelect(Director* director);
    ~DungeonSelect();

    // Refreshes every button and opens the panel.
    void open();
    // Closes the panel; in the hub the party's walk to the door is dropped.
    void close();
    // Every frame: centres the open panel and fades it towards open or closed.
    void update();
    void touch(TouchEvent& event);
};
