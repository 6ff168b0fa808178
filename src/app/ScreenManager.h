#pragma once

class Game;

// The logical screen size and the engine's viewport size, refreshed by every resize.
// Owned by Game.
class ScreenManager {
public:
    Game* game;
    int width = 320;
    int height = 480;
    int centerW = 160;
    int centerH = 240;
    int viewportW = 640;
    int viewportH = 960;

    explicit ScreenManager(Game* game);
    // Re-reads the four sizes from the engine.
    void resize();
};
