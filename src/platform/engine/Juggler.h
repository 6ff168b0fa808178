#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class DisplayObject;

// Runs tweens of display-object properties and delayed calls on the time
// passed in by its owner (the engine advances its juggler once a frame).
// Entries may be added or removed from inside their own callbacks.
class Juggler {
public:
    using Id = uint64_t;

    enum class Transition {
        Linear,
        EaseIn,
        EaseOut,
        EaseInOut,
        EaseInBack,
        EaseOutBack,
        EaseOutElastic,
        EaseOutBounce
    };

    // Target values; unset fields are left alone.
    struct Props {
        std::optional<double> x{}, y{}, scaleX{}, scaleY{}, rotation{}, alpha{};
    };

    // Calls `fn` once, `seconds` from now.
    Id delayCall(double seconds, std::function<void()> fn);
    // Moves the set properties of `target` to their goals over `seconds`.
    // The target is held weakly: a dropped target ends the tween quietly.
    Id tween(const std::shared_ptr<DisplayObject>& target, double seconds, const Props& to,
             Transition transition = Transition::Linear, std::function<void()> onComplete = {});
    // Calls `onUpdate` with the eased progress 0..1 each advance.
    Id tweenValue(double seconds, std::function<void(double)> onUpdate,
                  Transition transition = Transition::Linear, std::function<void()> onComplete = {});

    void remove(Id id);
    void removeTweens(const DisplayObject* target);
    void purge();
    bool contains(Id id) const;
    int size() const { return static_cast<int>(entries.size()); }
    double elapsedTime() const { return elapsed; }

    void advanceTime(double seconds);
    // Eased progress for a linear progress 0..1.
    static double ease(Transition transition, double ratio);

private:
    struct Start {
        double x, y, scaleX, scaleY, rotation, alpha;
    };
    struct Entry {
        Id id = 0;
        double total = 0;
        double passed = 0;
        Transition transition = Transition::Linear;
        std::weak_ptr<DisplayObject> target;
        const DisplayObject* targetKey = nullptr;
        bool hasTarget = false;
        bool started = false;
        Props to;
        Start from{};
        std::function<void(double)> onUpdate;
        std::function<void()> onComplete;
    };
    Id add(Entry entry);
    // Advances one entry; true when it has finished.
    bool step(Entry& entry, double seconds);

    std::vector<std::shared_ptr<Entry>> entries;
    Id nextId = 1;
    double elapsed = 0;
};
