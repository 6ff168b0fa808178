/*
 * Keeps an ordered list of child nodes and holds their parent pointers in step with it. The list
 * order is the drawing order, and hit tests walk it backwards so that the topmost node wins.
 * Adding or removing a child while the container is on a stage sends an event through the child's
 * whole subtree. Listeners run inside those calls and may change the tree, so several methods hold
 * extra references or copies.
 */
#include "platform/engine/Container.h"

#include <algorithm>

#include "platform/engine/Painter.h"
#include "platform/engine/Stage.h"

// Other shared pointers may keep a child alive after this, so its raw pointer back must be
// cleared.
Container::~Container() {
    for (const Ptr& child : children) child->parent = nullptr;
}

void Container::adopt(const Ptr& child) {
    child->parent = this;
    if (stage()) {
        Event added(EVENT_ADDED_TO_STAGE);
        child->broadcastEvent(added);
    }
}

void Container::addChild(const Ptr& child) {
    addChildAt(child, numChildren());
}

void Container::addChildAt(const Ptr& child, int index) {
    if (!child || child.get() == this) return;
    // `child` may refer to the very list entry that removeChild erases, so a pointer of our own
    // keeps the object alive.
    Ptr keep = child;
    if (keep->parent == this) {
        setChildIndex(keep.get(), index);
        return;
    }
    if (keep->parent) keep->parent->removeChild(keep.get());
    // Clamped after the removal, because listeners run by it may have changed this list.
    index = std::clamp(index, 0, numChildren());
    children.insert(children.begin() + index, keep);
    // Comes after the insert, so listeners already find the child in its place.
    adopt(keep);
}

Container::Ptr Container::removeChild(DisplayObject* child) {
    return removeChildAt(getChildIndex(child));
}

Container::Ptr Container::removeChildAt(int index) {
    if (index < 0 || index >= numChildren()) return nullptr;
    Ptr child = children[index];
    // The event goes out after the child is detached, so its listeners see it without a parent.
    bool onStage = stage() != nullptr;
    children.erase(children.begin() + index);
    child->parent = nullptr;
    if (onStage) {
        Event removed(EVENT_REMOVED_FROM_STAGE);
        child->broadcastEvent(removed);
    }
    return child;
}

// Works from the end and reads the count again on each turn, so nothing is shifted and changes
// made by listeners are taken into account.
void Container::removeChildren() {
    while (!children.empty()) removeChildAt(numChildren() - 1);
}

Container::Ptr Container::getChildAt(int index) const {
    if (index < 0 || index >= numChildren()) return nullptr;
    return children[index];
}

int Container::getChildIndex(const DisplayObject* child) const {
    for (int i = 0; i < numChildren(); ++i) {
        if (children[i].get() == child) return i;
    }
    return -1;
}

void Container::setChildIndex(DisplayObject* child, int index) {
    int old = getChildIndex(child);
    if (old < 0) return;
    // The index counts with the child already taken out: moving A to 2 in [A, B, C] gives [B, C,
    // A].
    index = std::clamp(index, 0, numChildren() - 1);
    if (old == index) return;
    Ptr keep = children[old];
    children.erase(children.begin() + old);
    children.insert(children.begin() + index, keep);
}

// A container counts as containing itself.
bool Container::contains(const DisplayObject* obj) const {
    for (const DisplayObject* o = obj; o; o = o->parent) {
        if (o == this) return true;
    }
    return false;
}

void Container::sortChildren(const Compare& less) {
    std::stable_sort(children.begin(), children.end(),
                     [&less](const Ptr& a, const Ptr& b) { return less(*a, *b); });
}

Container::Ptr Container::getChildByName(const std::string& childName) const {
    for (const Ptr& child : children) {
        if (child->name == childName) return child;
    }
    return nullptr;
}

Rect Container::getBounds(const DisplayObject* space) const {
    Rect result;
    bool any = false;
    for (const Ptr& child : children) {
        Rect b = child->getBounds(space);
        // The first child's rectangle is taken as it is, so the default one does not enter the
        // union. A container without children reports a zero-sized rectangle at its own origin.
        result = any ? result.united(b) : b;
        any = true;
    }
    if (!any) {
        Point p = transformationMatrix(space).apply(0, 0);
        return {p.x, p.y, 0, 0};
    }
    return result;
}

// The point is carried into the child's space by inverting the child's matrix. The container
// itself is not a target: gaps between children return null.
DisplayObject* Container::hitTest(double localX, double localY) {
    if (!visible || !touchable) return nullptr;
    for (int i = numChildren() - 1; i >= 0; --i) {
        DisplayObject* child = children[i].get();
        Point p = child->localMatrix().inverted().apply(localX, localY);
        if (DisplayObject* hit = child->hitTest(p.x, p.y)) return hit;
    }
    return nullptr;
}

void Container::broadcastEvent(Event& event) {
    DisplayObject::broadcastEvent(event);
    // Listeners may add or remove children, which would upset a loop over the live list. The copy
    // also keeps removed children alive until they have had the event.
    std::vector<Ptr> snapshot = children;
    for (const Ptr& child : snapshot) child->broadcastEvent(event);
}

void Container::render(Painter& painter) {
    for (const Ptr& child : children) {
        if (!child->visible || child->alpha <= 0 || child->scaleX == 0 || child->scaleY == 0) continue;
        painter.pushState(*child);
        child->render(painter);
        painter.popState();
    }
}
