/*
 * Checks the geometry and the tree of display objects: transforms, bounds, hit testing and child
 * order. An object's matrix places it in its parent, and conversions between spaces go through the
 * chain of parents. Most expected numbers are chosen to be worked out by hand, and a tolerance of
 * 1e-9 absorbs the rounding of sines and cosines. The y axis points down, so a positive rotation
 * turns clockwise on the screen.
 */
#include <gtest/gtest.h>

#include <numbers>

#include "platform/engine/Container.h"
#include "platform/engine/Quad.h"
#include "platform/engine/Stage.h"

namespace {

constexpr double PI = std::numbers::pi;

void expectRect(const Rect& r, double x, double y, double w, double h) {
    EXPECT_NEAR(r.x, x, 1e-9);
    EXPECT_NEAR(r.y, y, 1e-9);
    EXPECT_NEAR(r.width, w, 1e-9);
    EXPECT_NEAR(r.height, h, 1e-9);
}

}  // namespace

TEST(DisplayObject, transformAppliesPivotScaleRotationThenPosition) {
    auto q = std::make_shared<Quad>(10, 20);
    q->pivotX = 5;
    q->pivotY = 10;
    q->scaleX = 2;
    q->rotation = PI / 2;
    q->x = 100;
    q->y = 50;
    // The pivot lands on the position; (10, 10) is 5 right of the pivot, scaled to 10, turned down.
    Point p = q->localMatrix().apply(5, 10);
    EXPECT_NEAR(p.x, 100, 1e-9);
    EXPECT_NEAR(p.y, 50, 1e-9);
    p = q->localMatrix().apply(10, 10);
    EXPECT_NEAR(p.x, 100, 1e-9);
    EXPECT_NEAR(p.y, 60, 1e-9);
    // Bounds of the 20 x 20 scaled quad turned a quarter: width 20 (from height), height 20.
    expectRect(q->getBounds(nullptr), 90, 40, 20, 20);
    EXPECT_NEAR(q->width(), 20, 1e-9);
}

TEST(DisplayObject, nestedTransformsRoundTripAndBoundsInAnySpace) {
    auto outer = std::make_shared<Container>();
    auto inner = std::make_shared<Container>();
    auto q = std::make_shared<Quad>(4, 4);
    outer->addChild(inner);
    inner->addChild(q);
    outer->x = 10;
    outer->scaleX = outer->scaleY = 2;
    inner->y = 5;
    inner->rotation = 0.3;
    q->x = 1;
    // The rotated inner container makes this a real test of the inverse: a point sent out and back
    // must come home through all three matrices.
    Point g = q->localToGlobal(2, 3);
    Point back = q->globalToLocal(g.x, g.y);
    EXPECT_NEAR(back.x, 2, 1e-9);
    EXPECT_NEAR(back.y, 3, 1e-9);
    // With no rotation the boxes are plain sums: x is 10 + 2 x 1 = 12, y is 2 x 5 = 10 and the
    // side is 2 x 4 = 8. In inner's space only the quad's own x of 1 is left, and in the quad's
    // space its parents' transforms cancel out.
    inner->rotation = 0;
    expectRect(q->getBounds(nullptr), 12, 10, 8, 8);
    expectRect(q->getBounds(inner.get()), 1, 0, 4, 4);
    expectRect(outer->getBounds(q.get()), 0, 0, 4, 4);
    expectRect(outer->getBounds(nullptr), 12, 10, 8, 8);
}

TEST(DisplayObject, mirroredWidthStaysPositiveAndSetWidthScales) {
    auto q = std::make_shared<Quad>(16, 8);
    q->scaleX = -1;
    EXPECT_NEAR(q->width(), 16, 1e-9);
    // The scale is worked out from the unscaled size, 32 / 16 = 2, so the mirroring is lost. That
    // also makes it work from scale 0, where the current height is 0: 4 / 8 = 0.5.
    q->setWidth(32);
    EXPECT_NEAR(q->scaleX, 2, 1e-9);
    q->scaleY = 0;
    q->setHeight(4);
    EXPECT_NEAR(q->scaleY, 0.5, 1e-9);
}

TEST(DisplayObject, hitTestFindsTopmostVisibleTouchableObject) {
    auto stage = std::make_shared<Stage>(100, 100);
    auto layer = std::make_shared<Container>();
    auto bottom = std::make_shared<Quad>(50, 50);
    auto top = std::make_shared<Quad>(10, 10);
    stage->addChild(layer);
    layer->addChild(bottom);
    layer->addChild(top);
    layer->x = 20;
    layer->y = 20;
    top->x = 10;
    top->y = 10;
    top->pivotX = 5;
    top->pivotY = 5;
    top->scaleX = top->scaleY = 2;
    // The pivot is the quad's own centre, so it turns in place around 20 + 10 = 30 on both axes.
    top->rotation = PI / 4;

    struct Case {
        const char* what;
        double x, y;
        DisplayObject* expected;
    };
    // The rotated square (side 20, centred at 30,30) reaches 14.1 along the axes.
    Case cases[] = {
        {"centre of the rotated, scaled, pivoted top", 30, 30, top.get()},
        {"inside its diagonal reach", 30, 42, top.get()},
        {"a corner of its bounds, outside the turned square", 21, 21, bottom.get()},
        {"bottom only", 60, 60, bottom.get()},
        {"nothing: the stage", 5, 5, stage.get()},
        {"outside the stage", 150, 5, nullptr},
    };
    // (30, 42) is 12 below the centre, past the 10 of an unturned square but within 14.1. (21, 21)
    // is 9 + 9 = 18 away counted along both axes, more than 14.1, so it misses the turned square
    // though it is inside its bounds.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(stage->hitTest(c.x, c.y), c.expected);
    }
    top->visible = false;
    EXPECT_EQ(stage->hitTest(30, 30), bottom.get());
    top->visible = true;
    top->touchable = false;
    EXPECT_EQ(stage->hitTest(30, 30), bottom.get());
    // Switching off touch on a container takes its whole subtree out, so the stage behind it is
    // hit.
    layer->touchable = false;
    EXPECT_EQ(stage->hitTest(30, 30), stage.get());
    layer->touchable = true;
    layer->alpha = 0;  // transparent still takes touches
    EXPECT_EQ(stage->hitTest(60, 60), bottom.get());
}

TEST(Container, childOrderOperations) {
    auto a = std::make_shared<Container>();
    auto b = std::make_shared<Container>();
    std::shared_ptr<Quad> q[3] = {std::make_shared<Quad>(1, 1), std::make_shared<Quad>(1, 1),
                                  std::make_shared<Quad>(1, 1)};
    for (auto& x : q) a->addChild(x);
    // Adding a child that is already there moves it, so the count stays 3.
    a->addChildAt(q[2], 0);
    EXPECT_EQ(a->getChildIndex(q[2].get()), 0);
    EXPECT_EQ(a->numChildren(), 3);
    // An index past the end is brought back to the last place instead of failing.
    a->setChildIndex(q[2].get(), 99);
    EXPECT_EQ(a->getChildAt(2), q[2]);
    b->addChild(q[0]);  // moves between parents
    EXPECT_EQ(q[0]->parent, b.get());
    EXPECT_EQ(a->numChildren(), 2);
    EXPECT_EQ(a->getChildIndex(q[0].get()), -1);
    q[1]->y = 5;
    q[2]->y = 1;
    a->sortChildren([](const DisplayObject& l, const DisplayObject& r) { return l.y < r.y; });
    EXPECT_EQ(a->getChildAt(0), q[2]);
    // Removing at an index that does not exist gives null and leaves the children alone.
    EXPECT_EQ(a->removeChildAt(7), nullptr);
    q[2]->removeFromParent();
    EXPECT_EQ(q[2]->parent, nullptr);
    a->removeChildren();
    EXPECT_EQ(a->numChildren(), 0);
    // The test's own pointers keep the quads alive after removal, so their cleared parent can
    // still be read.
    EXPECT_EQ(q[1]->parent, nullptr);
}
