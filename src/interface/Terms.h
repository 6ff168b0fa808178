#pragma once

class Game;

// The first-run consent screen; its opt-out sets optedOut of Settings. Owned by Game.
class Terms {
public:
    Game* game;
    bool visible = false;
    double alpha = 0;

    explicit Terms(Game* game) : game(game) {}
    // The screen's per-frame fades.
    void update() { alpha += ((visible ? 1.0 : 0.0) - alpha) * 0.2; }
};
