#pragma once

#include <memory>
#include <string>
#include <utility>

class Actor;
class Bullet;
class Random;

// The flight of one projectile: its speed, velocity and headings, the fan index and attack
// count its kind turns by, the start settings and per-frame steering of each movement kind,
// and the picture's rotation and scale. Owned by its Bullet, restarted by every `init`.
// Headings are picture rotations: the direction of travel plus π/2, and π/4 more for
// pictures drawn diagonally (those not in `noExtraRotate`).
class BulletMovement {
public:
    static constexpr int FADE_FRAMES = 10;

    // The fan index, centred on the aim.
    double index = 0;
    double tick = 0;
    double v = 0;
    double vx = 0;
    double vy = 0;
    double initRotation = 0;
    double internalRotation = 0;
    double spreadAngle = 0;
    // The attack count the launch used (turns "sprinkler" and "thor" fans).
    int attackCount = 0;
    bool hasPrevActorPos = false;
    std::pair<double, double> prevActorPos{0, 0};

    explicit BulletMovement(Bullet& bullet) : bullet(bullet) {}
    BulletMovement(const BulletMovement&) = delete;
    BulletMovement& operator=(const BulletMovement&) = delete;

    // Restarts the flight of a projectile fired by `from` at `aimed` with fan index `place`,
    // phase `phase` and speed `speed` (both drawn by the launch); draws the spread angle.
    void start(Random& random, const std::shared_ptr<Actor>& from, const std::shared_ptr<Actor>& aimed,
               double place, int attacks, double phase, double speed);
    // One frame: the kind's steering, the velocity, the picture's rotation and position.
    void move();
    // The picture's scale: shrinking and fading over the last frames of life.
    void setScale();
    // The picture rotation that matches the velocity.
    double velocityRotation() const;

    static bool noExtraRotate(const std::string& texture);
    static bool spinning(const std::string& texture);
    static bool largePicture(const std::string& texture);

private:
    void startKind();
    void steer();
    void afterSteer();
    void orbit(double share);
    double headingOf(double rotation) const;

    Bullet& bullet;
};
