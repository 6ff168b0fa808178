#pragma once

#include <memory>
#include <string>

class Game;
class TextField;

// A short text across the top of the screen for a few seconds, above every panel: tells the
// player of a fault they must know of and cannot see otherwise, such as progress that can
// no longer be saved. Each frame it takes what the storage has to tell. Owned by Game.
class Notice {
public:
    static constexpr int LIFE_FRAMES = 360;
    static constexpr const char* FONT = "04b03_8_border";
    static constexpr int MARGIN = 8;

    Game* game;
    std::shared_ptr<TextField> field;
    int life = 0;

    explicit Notice(Game* game);
    // Shows `text` from now for LIFE_FRAMES frames, in place of any notice showing.
    void show(const std::string& text);
    // Once per frame: counts the life down and takes the storage's notice.
    void update();
};
