#pragma once

#include <memory>

class Game;
class Container;

// Moves and scales the world layer: follows the party in a dungeon, stays in the hub, drifts
// over the title, and shakes on hits. Owned by Game, updated once per normal frame.
class Camera {
public:
    Game* game;
    std::shared_ptr<Container> layer;
    int layerWidth = 0;
    int layerHeight = 0;
    double px = 0;
    double py = 0;
    double dx = 0;
    double dy = 0;
    double vx = 0;
    double vy = 0;
    int shakeCountdown = 0;
    double shakeStrength = 10;
    double shakeX = 0;
    double shakeY = 0;

    Camera(Game* game, std::shared_ptr<Container> layer);
    void update();
    // Snaps onto the current destination at once.
    void setFrame();
    // Snaps onto the party; the point given is replaced by the camera's own follow point.
    void frame(int x, int y);
    void setScale(double scale);
    void updateLayerSize();
    // Starts a shake while the screenshake option is on.
    void shake(int frames, double strength = 10);

private:
    void place();
};
