/*
 * Gives display nodes their place in the tree, their coordinate transforms and their event
 * listeners. A node's local matrix maps it into its parent, and products of these along the parent
 * chain serve bounds, sizes and conversions to and from global coordinates. Dispatched events
 * start at the node and, if they bubble, climb to the root; broadcasts run the node's own
 * listeners, and containers pass them on downwards.
 */
#include "platform/engine/DisplayObject.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Container.h"
#include "platform/engine/Stage.h"
#include "platform/engine/TouchEvent.h"

DisplayObject::~DisplayObject() = default;

void DisplayObject::removeFromParent() {
    if (parent) parent->removeChild(this);
}

DisplayObject* DisplayObject::base() {
    DisplayObject* o = this;
    while (o->parent) o = o->parent;
    return o;
}

// Null unless the topmost node is a Stage, which is how other code tells whether a node is on
// stage.
Stage* DisplayObject::stage() {
    return dynamic_cast<Stage*>(base());
}

const Stage* DisplayObject::stage() const {
    const DisplayObject* o = this;
    while (o->parent) o = o->parent;
    return dynamic_cast<const Stage*>(o);
}

Matrix DisplayObject::localMatrix() const {
    // Unturned (the most of them): cos 0 is 1 and sin 0 is 0 of the same sign.
    const bool turned = rotation != 0;
    double cs = turned ? std::cos(rotation) : 1.0;
    double sn = turned ? std::sin(rotation) : rotation;
    Matrix m;
    m.a = cs * scaleX;
    m.b = sn * scaleX;
    m.c = -sn * scaleY;
    m.d = cs * scaleY;
    // Chosen so that the pivot lands on (x, y): with pivotX 10, scaleX 2, x 100 and no rotation,
    // tx is 80, and local 10 maps to 20 + 80 = 100.
    m.tx = x - (m.a * pivotX + m.c * pivotY);
    m.ty = y - (m.b * pivotX + m.d * pivotY);
    return m;
}

// Climbs from this node, putting each parent's matrix on the left. If the target is an ancestor
// the climb ends there and no inverse is needed; a null target means up to and including the root.
// Otherwise the path goes up to the top and down again through the target's inverse, which makes
// sense when both nodes share a root.
Matrix DisplayObject::transformationMatrix(const DisplayObject* target) const {
    if (target == this) return {};
    Matrix toTop;
    for (const DisplayObject* o = this; o; o = o->parent) {
        if (o == target) return toTop;
        toTop = o->localMatrix() * toTop;
    }
    if (!target) return toTop;
    Matrix targetToTop;
    for (const DisplayObject* o = target; o; o = o->parent) targetToTop = o->localMatrix() * targetToTop;
    return targetToTop.inverted() * toTop;
}

Rect DisplayObject::boundsOf(const Rect& local, const DisplayObject* space) const {
    return transformationMatrix(space).transformRect(local);
}

// Measured in the parent's space, so the node's own scale and rotation count. A node without a
// parent gets the same by applying its local matrix.
double DisplayObject::width() const {
    if (parent) return getBounds(parent).width;
    return localMatrix().transformRect(getBounds(this)).width;
}

double DisplayObject::height() const {
    if (parent) return getBounds(parent).height;
    return localMatrix().transformRect(getBounds(this)).height;
}

void DisplayObject::setWidth(double value) {
    double actual;
    // A scale near zero or NaN cannot be divided out, so it is set to 1 and the size measured
    // afresh.
    if (std::abs(scaleX) < 1e-8 || std::isnan(scaleX)) {
        scaleX = 1;
        actual = width();
    } else {
        // The width the node would have at scale 1: 100 wide at scale 2 is 50, so asking for 75
        // sets the scale to 1.5.
        actual = std::abs(width() / scaleX);
    }
    // Content without width cannot be stretched to a size, and dividing by 0 is avoided.
    if (actual != 0) scaleX = value / actual;
}

void DisplayObject::setHeight(double value) {
    double actual;
    if (std::abs(scaleY) < 1e-8 || std::isnan(scaleY)) {
        scaleY = 1;
        actual = height();
    } else {
        actual = std::abs(height() / scaleY);
    }
    if (actual != 0) scaleY = value / actual;
}

DisplayObject* DisplayObject::hitTest(double localX, double localY) {
    if (!visible || !touchable) return nullptr;
    return getBounds(this).contains(localX, localY) ? this : nullptr;
}

Point DisplayObject::localToGlobal(double localX, double localY) const {
    return transformationMatrix(nullptr).apply(localX, localY);
}

Point DisplayObject::globalToLocal(double globalX, double globalY) const {
    return transformationMatrix(nullptr).inverted().apply(globalX, globalY);
}

DisplayObject::ListenerId DisplayObject::onTouch(std::function<void(TouchEvent&)> handler) {
    return addEventListener(EVENT_TOUCH, [handler = std::move(handler)](Event& event) {
        if (auto* touch = dynamic_cast<TouchEvent*>(&event)) handler(*touch);
    });
}

DisplayObject::ListenerId DisplayObject::addEventListener(const std::string& type, Listener fn) {
    ListenerId id = nextListenerId++;
    // The function sits behind a shared pointer so that it survives a listener removing itself
    // while it runs.
    listeners.push_back({id, type, std::make_shared<Listener>(std::move(fn))});
    return id;
}

void DisplayObject::removeEventListener(ListenerId id) {
    std::erase_if(listeners, [id](const Entry& e) { return e.id == id; });
}

void DisplayObject::removeEventListeners(const std::string& type) {
    std::erase_if(listeners, [&type](const Entry& e) { return e.type == type; });
}

void DisplayObject::removeAllEventListeners() {
    listeners.clear();
}

bool DisplayObject::hasEventListener(const std::string& type) const {
    return std::any_of(listeners.begin(), listeners.end(),
                       [&type](const Entry& e) { return e.type == type; });
}

void DisplayObject::invokeListeners(Event& event) {
    // Calls go over a copy, as listeners may change the list. One added during the event waits for
    // the next one, and the lookup by id below skips one removed meanwhile.
    std::vector<std::pair<ListenerId, std::shared_ptr<Listener>>> due;
    for (const Entry& e : listeners) {
        if (e.type == event.type) due.emplace_back(e.id, e.fn);
    }
    for (auto& [id, fn] : due) {
        bool stillThere =
            std::any_of(listeners.begin(), listeners.end(), [id = id](const Entry& e) { return e.id == id; });
        if (!stillThere) continue;
        event.currentTarget = this;
        (*fn)(event);
        if (event.isImmediatePropagationStopped()) return;
    }
}

void DisplayObject::dispatchEvent(Event& event) {
    event.target = this;
    if (!event.bubbles) {
        invokeListeners(event);
        return;
    }
    // Hold the path so listeners may detach or drop objects on it.
    std::vector<std::shared_ptr<DisplayObject>> keep;
    // The route is fixed before the first listener runs, so moving a node midway does not change
    // who hears the event. Nodes not owned by a shared pointer give an empty lock and are on the
    // path as plain pointers.
    std::vector<DisplayObject*> path;
    for (DisplayObject* o = this; o; o = o->parent) {
        path.push_back(o);
        if (auto p = o->weak_from_this().lock()) keep.push_back(std::move(p));
    }
    for (DisplayObject* o : path) {
        o->invokeListeners(event);
        // Tested after the node's listeners have run, so a plain stop still lets the others on the
        // same node hear the event.
        if (event.isPropagationStopped()) break;
    }
}

void DisplayObject::dispatchEventWith(const std::string& type, bool bubbles, std::any data) {
    Event event(type, bubbles, std::move(data));
    dispatchEvent(event);
}

void DisplayObject::broadcastEvent(Event& event) {
    // Containers pass the same event on to their children, so the target stays the node where the
    // broadcast began.
    if (!event.target) event.target = this;
    invokeListeners(event);
}
