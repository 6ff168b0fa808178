/*
 * Keeps a list of timed entries and moves them on by the seconds given to advanceTime. Delayed
 * calls, property tweens and value tweens are the same kind of entry with different fields filled
 * in, so step handles them all. A finished entry leaves the list before its completion callback
 * runs.
 */
#include "platform/engine/Juggler.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/engine/DisplayObject.h"

namespace {

// Four parabolas of the same steepness, shifted so that they meet at 1: at r = 1/2.75 the first
// gives 7.5625 / 7.5625 = 1.
double easeOutBounce(double r) {
    const double s = 7.5625, p = 2.75;
    if (r < 1 / p) return s * r * r;
    if (r < 2 / p) {
        r -= 1.5 / p;
        return s * r * r + 0.75;
    }
    if (r < 2.5 / p) {
        r -= 2.25 / p;
        return s * r * r + 0.9375;
    }
    r -= 2.625 / p;
    return s * r * r + 0.984375;
}

double easeOutElastic(double r) {
    // The ends are returned exactly, since the formula gives about 1.0005 at r = 1.
    if (r <= 0 || r >= 1) return r;
    const double p = 0.3, s = p / 4;
    return std::pow(2.0, -10 * r) * std::sin((r - s) * (2 * std::numbers::pi) / p) + 1;
}

}  // namespace

double Juggler::ease(Transition transition, double r) {
    const double back = 1.70158;
    switch (transition) {
        case Transition::Linear:
            return r;
        case Transition::EaseIn:
            return r * r * r;
        case Transition::EaseOut:
            return (r - 1) * (r - 1) * (r - 1) + 1;
        case Transition::EaseInOut:
            // Each half runs a full curve at half height: r = 0.25 gives 0.5 cubed / 2 = 0.0625.
            return r < 0.5 ? ease(Transition::EaseIn, r * 2) / 2
                           : ease(Transition::EaseOut, r * 2 - 1) / 2 + 0.5;
        case Transition::EaseInBack:
            // Dips below 0 before rising, about -0.088 at r = 0.5, so a tween first backs away
            // from its goal.
            return r * r * ((back + 1) * r - back);
        case Transition::EaseOutBack:
            return (r - 1) * (r - 1) * ((back + 1) * (r - 1) + back) + 1;
        case Transition::EaseOutElastic:
            return easeOutElastic(r);
        case Transition::EaseOutBounce:
            return easeOutBounce(r);
    }
    return r;
}

Juggler::Id Juggler::add(Entry entry) {
    // Ids count up from 1 and are not reused when entries go, so an old id cannot match a newer
    // entry.
    entry.id = nextId++;
    Id id = entry.id;
    entries.push_back(std::make_shared<Entry>(std::move(entry)));
    return id;
}

Juggler::Id Juggler::delayCall(double seconds, std::function<void()> fn) {
    Entry e;
    e.total = seconds;
    e.onComplete = std::move(fn);
    return add(std::move(e));
}

Juggler::Id Juggler::tween(const std::shared_ptr<DisplayObject>& target, double seconds, const Props& to,
                           Transition transition, std::function<void()> onComplete) {
    Entry e;
    e.total = seconds;
    e.transition = transition;
    e.target = target;
    // Kept only for comparing in removeTweens, which must work without locking the weak pointer.
    e.targetKey = target.get();
    e.hasTarget = true;
    e.to = to;
    e.onComplete = std::move(onComplete);
    return add(std::move(e));
}

Juggler::Id Juggler::tweenValue(double seconds, std::function<void(double)> onUpdate, Transition transition,
                                std::function<void()> onComplete) {
    Entry e;
    e.total = seconds;
    e.transition = transition;
    e.onUpdate = std::move(onUpdate);
    e.onComplete = std::move(onComplete);
    return add(std::move(e));
}

void Juggler::remove(Id id) {
    std::erase_if(entries, [id](const std::shared_ptr<Entry>& e) { return e->id == id; });
}

void Juggler::removeTweens(const DisplayObject* target) {
    std::erase_if(entries, [target](const std::shared_ptr<Entry>& e) {
        // Without the hasTarget test, a null target would match every delayed call and value
        // tween.
        return e->hasTarget && e->targetKey == target;
    });
}

void Juggler::purge() {
    entries.clear();
}

bool Juggler::contains(Id id) const {
    return std::any_of(entries.begin(), entries.end(),
                       [id](const std::shared_ptr<Entry>& e) { return e->id == id; });
}

bool Juggler::step(Entry& e, double seconds) {
    std::shared_ptr<DisplayObject> target = e.target.lock();
    if (e.hasTarget && !target) {
        // Dropping the callback lets advanceTime remove the entry as finished without calling
        // anything.
        e.onComplete = nullptr;
        return true;
    }
    // The start values are read at the first step, not when the tween is made, so changes in
    // between count.
    if (target && !e.started)
        e.from = {target->x, target->y, target->scaleX, target->scaleY, target->rotation, target->alpha};
    e.started = true;
    e.passed += seconds;
    // A zero or negative duration finishes at once instead of dividing by zero. The cap stops a
    // long step from overshooting: 0.7 s into a 0.5 s tween is 1.
    double ratio = e.total <= 0 ? 1 : std::min(1.0, e.passed / e.total);
    double k = ease(e.transition, ratio);
    if (target) {
        auto mix = [k](double from, const std::optional<double>& to, double& out) {
            // From 10 to 30 with k = 0.25 gives 15.
            if (to) out = from + (*to - from) * k;
        };
        mix(e.from.x, e.to.x, target->x);
        mix(e.from.y, e.to.y, target->y);
        mix(e.from.scaleX, e.to.scaleX, target->scaleX);
        mix(e.from.scaleY, e.to.scaleY, target->scaleY);
        mix(e.from.rotation, e.to.rotation, target->rotation);
        mix(e.from.alpha, e.to.alpha, target->alpha);
    }
    if (e.onUpdate) e.onUpdate(k);
    return ratio >= 1;
}

void Juggler::advanceTime(double seconds) {
    elapsed += seconds;
    // Callbacks may change the list while this loop runs, so it walks a copy whose shared pointers
    // keep entries alive. Entries added meanwhile wait for the next call.
    std::vector<std::shared_ptr<Entry>> snapshot = entries;
    for (const std::shared_ptr<Entry>& e : snapshot) {
        if (!contains(e->id)) continue;  // removed by an earlier callback
        if (!step(*e, seconds)) continue;
        // Taken out first because the entry is removed before the call.
        std::function<void()> done = std::move(e->onComplete);
        remove(e->id);
        if (done) done();
    }
}
