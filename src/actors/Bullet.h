#pragma once

#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

struct WorldContext;
class Image;
class Actor;

// One projectile in flight: lives in the world's bulletList from its launch until it hits,
// runs out of life or the level is cleared, then goes back to the projectile pool (once the
// walk over the list that saw it leave has ended). This
// form flies straight at the point where its target stood at launch and hurts the target
// when it reaches it; patterns beyond speed, spread and duration are not read yet.
class Bullet {
public:
    static constexpr int MAX_SPREAD = 64;
    static constexpr double HIT_RADIUS = 14;
    static constexpr double DEFAULT_VELOCITY = 6;
    static constexpr int DEFAULT_DURATION = 90;

    WorldContext* world = nullptr;
    std::shared_ptr<Image> image;
    std::weak_ptr<Actor> shooter;
    std::weak_ptr<Actor> target;
    std::vector<std::weak_ptr<Actor>> spared;
    std::string picture;
    int index = 0;
    int age = 0;
    // Frames left to fly.
    int life = 0;
    double x = 0;
    double y = 0;
    double velocityX = 0;
    double velocityY = 0;

    explicit Bullet(WorldContext* world = nullptr) : world(world) {}
    Bullet(WorldContext* world, const std::shared_ptr<Actor>& shooter, const std::weak_ptr<Actor>& target,
           const std::string& picture, const nlohmann::json& pattern, int index, int angle,
           const std::vector<std::weak_ptr<Actor>>& spared);
    virtual ~Bullet() = default;
    // Restarts a pooled projectile (no flight).
    void init() { age = 0; }
    // Restarts a pooled projectile for a new flight.
    void init(const std::shared_ptr<Actor>& shooter, const std::weak_ptr<Actor>& target,
              const std::string& picture, const nlohmann::json& pattern, int index, int angle,
              const std::vector<std::weak_ptr<Actor>>& spared);
    virtual void update();

private:
    bool spares(const Actor& actor) const;
    // Out of the list (the list's release hook pools it).
    void finish();
};
