#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/BlendMode.h"
#include "platform/engine/Event.h"
#include "platform/engine/Matrix.h"
#include "platform/engine/Point.h"
#include "platform/engine/Rect.h"

class ColorMatrixFilter;
class Container;
class Painter;
class Stage;

// The base of every node of the display tree. Nodes are held by shared_ptr;
// the parent container owns its children and each child keeps a raw back
// pointer to its parent. The transform is: move by -pivot, scale, rotate,
// then move to (x, y) in the parent's space.
class TouchEvent;

class DisplayObject : public std::enable_shared_from_this<DisplayObject> {
public:
    using Listener = std::function<void(Event&)>;
    using ListenerId = uint64_t;

    DisplayObject() = default;
    DisplayObject(const DisplayObject&) = delete;
    DisplayObject& operator=(const DisplayObject&) = delete;
    virtual ~DisplayObject();

    double x = 0;
    double y = 0;
    double pivotX = 0;
    double pivotY = 0;
    double scaleX = 1;
    double scaleY = 1;
    double rotation = 0;  // radians, clockwise on screen
    double alpha = 1;
    bool visible = true;
    bool touchable = true;
    std::string name;
    uint32_t color = 0xFFFFFF;  // tint multiplied onto the pixels; white is none
    std::shared_ptr<ColorMatrixFilter> filter;
    BlendMode blendMode = BlendMode::Auto;
    bool smoothing = false;  // bilinear sampling instead of nearest
    Container* parent = nullptr;

    void removeFromParent();
    // The root of the tree this object is in (itself when it has no parent).
    DisplayObject* base();
    // The stage when the object is on it, else null.
    Stage* stage();
    const Stage* stage() const;

    // Transform from this object's space to its parent's.
    Matrix localMatrix() const;
    // Transform from this object's space to the space of `target`
    // (the top of its tree when null). `target` must share the tree.
    Matrix transformationMatrix(const DisplayObject* target) const;
    // Bounds in the space of `space` (the top of its tree when null).
    virtual Rect getBounds(const DisplayObject* space) const = 0;
    // Size of the bounds in the parent's space.
    double width() const;
    double height() const;
    // Scales so that the width / height in the parent's space is the value.
    virtual void setWidth(double value);
    virtual void setHeight(double value);

    // The topmost visible, touchable object at the local point, or null.
    virtual DisplayObject* hitTest(double localX, double localY);
    Point localToGlobal(double localX, double localY) const;
    Point globalToLocal(double globalX, double globalY) const;

    ListenerId addEventListener(const std::string& type, Listener fn);
    // Listens to this object's touches: the handler gets each one as a TouchEvent.
    ListenerId onTouch(std::function<void(TouchEvent&)> handler);
    void removeEventListener(ListenerId id);
    void removeEventListeners(const std::string& type);
    void removeAllEventListeners();
    bool hasEventListener(const std::string& type) const;
    // Sends the event to this object (and up the parents when it bubbles).
    void dispatchEvent(Event& event);
    void dispatchEventWith(const std::string& type, bool bubbles = false, std::any data = {});
    // Sends the event to this object and every descendant (no bubbling).
    virtual void broadcastEvent(Event& event);

    // Draws the object with the painter's current state; called by the renderer.
    virtual void render(Painter& painter) = 0;

protected:
    // Bounds of a local rectangle in the space of `space`.
    Rect boundsOf(const Rect& local, const DisplayObject* space) const;
    // Calls this object's listeners for the event's type.
    void invokeListeners(Event& event);

private:
    struct Entry {
        ListenerId id;
        std::string type;
        std::shared_ptr<Listener> fn;
    };
    std::vector<Entry> listeners;
    ListenerId nextListenerId = 1;
};
