#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "platform/engine/DisplayObject.h"

// A display node that holds other nodes and draws them in order, the last
// on top. Owns its children; removing a child clears its parent pointer.
class Container : public DisplayObject {
public:
    using Ptr = std::shared_ptr<DisplayObject>;
    using Compare = std::function<bool(const DisplayObject&, const DisplayObject&)>;

    Container() = default;
    ~Container() override;

    // Adds on top; a child already elsewhere leaves its old parent first.
    void addChild(const Ptr& child);
    // Inserts at `index` (clamped to 0..numChildren).
    void addChildAt(const Ptr& child, int index);
    // Returns the removed child, or null when it is not a child.
    Ptr removeChild(DisplayObject* child);
    Ptr removeChildAt(int index);
    void removeChildren();
    // Null when the index is out of range.
    Ptr getChildAt(int index) const;
    // -1 when not a child.
    int getChildIndex(const DisplayObject* child) const;
    // Moves a child to `index` (clamped); no-op for a stranger.
    void setChildIndex(DisplayObject* child, int index);
    int numChildren() const { return static_cast<int>(children.size()); }
    bool contains(const DisplayObject* obj) const;
    // Stable sort of the drawing order.
    void sortChildren(const Compare& less);
    // The first child with this name, or null.
    Ptr getChildByName(const std::string& childName) const;

    Rect getBounds(const DisplayObject* space) const override;
    DisplayObject* hitTest(double localX, double localY) override;
    void broadcastEvent(Event& event) override;
    void render(Painter& painter) override;

private:
    void adopt(const Ptr& child);
    std::vector<Ptr> children;
};
