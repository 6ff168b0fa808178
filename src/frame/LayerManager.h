#pragma once

#include <memory>

class Game;
class Container;

// The fixed tree of display layers under the root, bottom to top, and their per-frame fades
// by game state. Built once by Game; the layers are plain containers that other objects fill.
class LayerManager {
public:
    Game* game;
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

    explicit LayerManager(Game* game);
    // The layers stacked on `root`; `game` may be null where only the world's layers are
    // used (update and the fades need the game).
    LayerManager(Game* game, const std::shared_ptr<Container>& root);
    // The fades of every normal frame.
    void update();

private:
    std::shared_ptr<Container> stack(const std::shared_ptr<Container>& parent);
    void fadeMenu();
    void fadeHub();
    void fadeDungeon();
    void fadePause();
};
