#pragma once

#include <functional>
#include <memory>
#include <string>
#include <utility>

struct WorldContext;
class Hero;
class Image;

// The icon of a consumable just used on a hero, flying from where it was used to that
// hero's portrait and shrinking away. Made with `make`, which puts it into the world's
// itemUsedList and the HUD layer `iap`; it leaves both by itself after 56 frames. Holds
// its hero weakly; the portrait's position is asked for every frame.
class ItemUsed : public std::enable_shared_from_this<ItemUsed> {
public:
    static constexpr int LIFE = 55;
    static constexpr double GOAL_X = 15;
    static constexpr double GOAL_Y = -11;

    // Where the hero's portrait stands on the HUD now.
    using PortraitPosition = std::function<std::pair<double, double>()>;

    WorldContext& world;
    std::weak_ptr<Hero> hero;
    std::shared_ptr<Image> image;
    int life = LIFE;
    int dx = 0;
    int dy = 0;
    PortraitPosition portraitPosition;

    static std::shared_ptr<ItemUsed> make(WorldContext& world, const std::shared_ptr<Hero>& hero,
                                          const std::string& itemId, double startX, double startY,
                                          PortraitPosition portraitPosition = nullptr);

    explicit ItemUsed(WorldContext& world) : world(world) {}
    virtual ~ItemUsed() = default;
    virtual void update();

private:
    void leave();
};
