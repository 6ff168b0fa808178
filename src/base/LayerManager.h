#pragma once

#include <memory>

class Container;

// The fixed tree of display layers under the root, bottom to top, and their per-frame fades
// by game state. Built once by Game; the layers are plain containers that other objects fill.
class LayerManager {
public:
    // What the fades of a frame depend on: the screen the game shows (the hub also while waiting), the frames
    // since it was entered, and whether a panel (offline earnings, battle log) covers the hub.
    enum class Screen { Menu, Hub, Dungeon, Pause, Other };
    struct FadeState {
        Screen screen = Screen::Other;
        int tick = 0;
        bool panelShown = false;
    };

    std::shared_ptr<Container> bg;
    std::shared_ptr<Container> main;
    std::shared_ptr<Container> tile;
    std::shared_ptr<Container> tileHolderBottom;
    std::shared_ptr<Container> sprite;
    std::shared_ptr<Container> tileHolderTop;
    std::shared_ptr<Container> particle;
    std::shared_ptr<Container> message;
    std::shared_ptr<Container> tooltip;
    std::shared_ptr<Container> ui;
    std::shared_ptr<Container> heroui;
    std::shared_ptr<Container> iap;
    std::shared_ptr<Container> infoBox;
    std::shared_ptr<Container> dragged;
    std::shared_ptr<Container> title;
    std::shared_ptr<Container> pause;
    std::shared_ptr<Container> confirm;
    std::shared_ptr<Container> cursor;

    // The layers stacked on `root`.
    explicit LayerManager(const std::shared_ptr<Container>& root);
    // The fades of every normal frame.
    void update(const FadeState& now);

private:
    std::shared_ptr<Container> stack(const std::shared_ptr<Container>& parent);
    void fadeMenu(int tick);
    void fadeHub(int tick, bool panelShown);
    void fadeDungeon();
    void fadePause();
};
