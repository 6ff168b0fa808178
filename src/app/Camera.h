#pragma once

#include <memory>
#include <optional>

#include "world/WorldCamera.h"

class Game;
class Container;
class Actor;
class Hero;

// Moves and scales the world layer: follows the party in a dungeon (or the fastest hero and
// the enemy it fights), stays inside the map in the hub, drifts over the world on the title
// screen, and shakes on hits. Owned by Game, updated once per normal frame. The world
// reaches it as its WorldCamera.
class Camera : public WorldCamera {
public:
    static constexpr double ZOOM_SCALE = 1.5625;
    static constexpr double DEFAULT_SHAKE = 10;

    Game* game;
    std::shared_ptr<Container> layer;
    // The world layer's size and its first drawn row below its origin, in the layer's own
    // pixels (unscaled).
    int layerWidth = 0;
    int layerHeight = 0;
    int layerTop = 0;
    double px = 0;
    double py = 0;
    double dx = 0;
    double dy = 0;
    double vx = 0;
    double vy = 0;
    double dvx = 0;
    double dvy = 0;
    int shakeCountdown = 0;
    double shakeStrength = DEFAULT_SHAKE;
    double shakeX = 0;
    double shakeY = 0;

    Camera(Game* game, std::shared_ptr<Container> layer);
    void update();
    // Snaps onto the current destination at once, without easing.
    void setFrame();
    // Snaps onto the party; the point given is replaced by the camera's own follow point.
    void frame(int x, int y) override;
    void setScale(double scale) override;
    // Stores the world layer's drawn size; the floor builders call it after laying a floor.
    void updateLayerSize() override;
    // Starts (or replaces) a shake while the screenshake option is on.
    void shake(int frames, double strength = DEFAULT_SHAKE) override;
    // The background's red flash (Bg).
    void flash(int frames) override;
    // The screen's size in logical pixels.
    double viewWidth() const override;
    double viewHeight() const override;

    // The world point the camera centres on this frame, before the state rules.
    struct Point {
        double x;
        double y;
    };
    // None when there is nobody to follow: the destination then stays as it was.
    std::optional<Point> followPoint() const;

private:
    struct Box {
        double minX = 9999;
        double minY = 9999;
        double maxX = 0;
        double maxY = 0;
        void widen(double x, double y);
        bool empty() const { return minX > maxX || minY > maxY; }
    };
    // The party box over the counted heroes; returns how many were counted.
    int partyBox(Box& box) const;
    // The living enemy the hero's AI attacks; none while the AI keeps no attack target.
    static std::shared_ptr<Actor> attackTargetOf(const Hero& hero);
    // The bossFloor rule: the boss during the first frames of its floor, or null.
    Actor* bossInView() const;
    void setDestination(std::optional<Point> follow);
    void applyState();
    void spring();
    void runShake();
    void clampToHub();
    void place();
};
