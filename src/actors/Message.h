#pragma once

#include <cstdint>
#include <memory>
#include <string>

struct WorldContext;
class Actor;
class TextField;

// A floating text over the world: damage and heal totals (one running total per actor and
// colour while it shows), short words and gold gains. It pops in big, drifts, shrinks to
// normal size and fades at the end of its life. Made with `make`, which puts it into the
// world's messageList and the `message` layer; it leaves both by itself when its life runs
// out.
class Message {
public:
    static constexpr std::uint32_t COLOR_DAMAGE = 0xFF6666;
    static constexpr std::uint32_t COLOR_HEAL = 0xAAFFAA;
    static constexpr std::uint32_t COLOR_WHITE = 0xFFFFFF;
    static constexpr const char* FONT = "04b03_8_border";

    WorldContext& world;
    std::shared_ptr<TextField> field;
    int life = 0;
    int maxLife = 0;
    bool gravity = true;
    std::weak_ptr<Actor> actor;
    double amount = 0;
    double velocityX = 0;
    double velocityY = 0;

    // Shows `text` near world point (x, y); `size` does not change the drawing.
    static std::shared_ptr<Message> make(WorldContext& world, const std::string& text, double x, double y,
                                         int size = 24, int life = 100, std::uint32_t color = COLOR_WHITE,
                                         bool gravity = true, const std::shared_ptr<Actor>& actor = nullptr,
                                         double amount = 0);
    // Adds `amount` to the running total of `actor` in `color` when one still has more than
    // 5 frames to live (the oldest such wins); otherwise starts a new total of `life` frames.
    static void addToTotal(WorldContext& world, Actor& actor, double amount, std::uint32_t color, int life);
    // The running damage (red, 17 frames) and heal (green, 20 frames) totals of an actor.
    static void damageTotal(WorldContext& world, Actor& actor, double amount);
    static void healTotal(WorldContext& world, Actor& actor, double amount);

    // An empty text of `life` (plus 2 to 7) frames, in no list and no layer yet.
    explicit Message(WorldContext& world, int life = 100, bool gravity = true);
    virtual ~Message() = default;

    std::uint32_t color() const;
    bool belongsTo(const Actor& other) const;
    // Adds to the running total; a changed text pops the number and restarts its life.
    void increaseAmount(double added);
    // Out of the list and the layer at once.
    void remove();
    virtual void update();

private:
    void start(double x, double y, const std::string& text, std::uint32_t color);
};
