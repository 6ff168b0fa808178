#pragma once

#include <memory>

class Game;
class DisplayObject;

// The full-screen background under everything and the red overlay that flashes on critical
// hits and pulses on the title screen. Owned by Game, updated once per normal frame.
class Bg {
public:
    Game* game;
    std::shared_ptr<DisplayObject> bg;
    std::shared_ptr<DisplayObject> bgRojo;
    int flashTimer = 0;
    int tick = 0;

    explicit Bg(Game* game);
    void flash(int frames = 14) { flashTimer = frames; }
    void update();
};
