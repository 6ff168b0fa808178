/*
 * Sends events through a small tree of display objects and compares the log of who heard what, in
 * order. The first tests dispatch straight to the button; the later ones go through a
 * TouchProcessor, which turns stage coordinates into a target and a phase. Tree's logging
 * listeners are registered in its constructor, ahead of those a test adds, and several expected
 * logs depend on that order.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/Container.h"
#include "platform/engine/Quad.h"
#include "platform/engine/Stage.h"
#include "platform/engine/TouchEvent.h"
#include "platform/engine/TouchProcessor.h"

namespace {

// root > panel > button, with a log of who saw which event.
struct Tree {
    // The button covers stage points 20 to 30 both ways because of the panel's offset. The
    // listeners hold this and raw object pointers, so a Tree must not be copied or moved.
    std::shared_ptr<Stage> stage = std::make_shared<Stage>(100, 100);
    std::shared_ptr<Container> root = std::make_shared<Container>();
    std::shared_ptr<Container> panel = std::make_shared<Container>();
    std::shared_ptr<Quad> button = std::make_shared<Quad>(10, 10);
    std::vector<std::string> log;

    Tree() {
        stage->addChild(root);
        root->addChild(panel);
        panel->addChild(button);
        root->name = "root";
        panel->name = "panel";
        button->name = "button";
        panel->x = 20;
        panel->y = 20;
        for (DisplayObject* o :
             {static_cast<DisplayObject*>(root.get()), static_cast<DisplayObject*>(panel.get()),
              static_cast<DisplayObject*>(button.get())}) {
            o->addEventListener(EVENT_TOUCH, [this, o](Event& e) {
                auto& t = static_cast<TouchEvent&>(e);
                // An entry reads listener:phase:target, so a press on the button heard by the
                // panel is "panel:began:button".
                log.push_back(o->name + ":" + t.phase + ":" + e.target->name);
            });
        }
    }
};

}  // namespace

TEST(Event, customEventBubblesWithPayloadOrStaysPut) {
    Tree t;
    std::vector<std::string> seen;
    for (DisplayObject* o :
         {static_cast<DisplayObject*>(t.root.get()), static_cast<DisplayObject*>(t.button.get())}) {
        o->addEventListener("spriteClick", [&seen, o](Event& e) {
            seen.push_back(o->name + "=" + std::to_string(std::any_cast<int>(e.data)) + "@" +
                           e.currentTarget->name);
        });
    }
    // The panel has no listener for this type, so the bubbling 7 is seen by button and root, while
    // 8 stays at the button. The payload must be an int for the any_cast.
    t.button->dispatchEventWith("spriteClick", true, 7);
    t.button->dispatchEventWith("spriteClick", false, 8);
    EXPECT_EQ(seen, (std::vector<std::string>{"button=7@button", "root=7@root", "button=8@button"}));
}

TEST(Event, stopPropagationAndImmediateStop) {
    Tree t;
    t.panel->addEventListener(EVENT_TOUCH, [](Event& e) { e.stopPropagation(); });
    TouchEvent first(TOUCH_BEGAN, 0, 0);
    t.button->dispatchEvent(first);
    // The panel's other listener still runs; the root does not.
    EXPECT_EQ(t.log, (std::vector<std::string>{"button:began:button", "panel:began:button"}));
    t.log.clear();
    t.button->addEventListener(EVENT_TOUCH, [](Event& e) { e.stopImmediatePropagation(); });
    TouchEvent second(TOUCH_BEGAN, 0, 0);
    // Registered after the stopping listener, so it is cut off, while Tree's logging listener was
    // there before it and still runs.
    auto lateId = t.button->addEventListener(EVENT_TOUCH, [&t](Event&) { t.log.push_back("late"); });
    t.button->dispatchEvent(second);
    EXPECT_EQ(t.log, (std::vector<std::string>{"button:began:button"}));
    t.button->removeEventListener(lateId);
    t.button->removeEventListeners(EVENT_TOUCH);
    EXPECT_FALSE(t.button->hasEventListener(EVENT_TOUCH));
}

TEST(Event, listenerMayDetachItsObjectAndRemoveOthersDuringDispatch) {
    Tree t;
    // The button stays alive through its own removal because Tree also holds it.
    t.button->addEventListener(EVENT_TOUCH, [&t](Event&) {
        t.button->removeFromParent();
        t.panel->removeEventListeners(EVENT_TOUCH);
    });
    TouchEvent e(TOUCH_BEGAN, 0, 0);
    t.button->dispatchEvent(e);
    // The path was fixed at dispatch: the root still sees it; the panel's removed listener does not run.
    EXPECT_EQ(t.log, (std::vector<std::string>{"button:began:button", "root:began:button"}));
    EXPECT_EQ(t.button->parent, nullptr);
}

TEST(TouchProcessor, pressKeepsItsTargetThroughMovesAndRelease) {
    Tree t;
    TouchProcessor touches(*t.stage);
    touches.down(25, 25);
    touches.move(80, 80);  // dragged off the button
    touches.up(80, 80);
    EXPECT_EQ(t.log,
              (std::vector<std::string>{"button:began:button", "panel:began:button", "root:began:button",
                                        "button:moved:button", "panel:moved:button", "root:moved:button",
                                        "button:ended:button", "panel:ended:button", "root:ended:button"}));
    EXPECT_FALSE(touches.isDown());
}

TEST(TouchProcessor, hoverAndOutWithLocationAndOver) {
    Tree t;
    TouchProcessor touches(*t.stage);
    std::vector<std::string> phases;
    Point local;
    t.button->removeEventListeners(EVENT_TOUCH);
    t.button->addEventListener(EVENT_TOUCH, [&](Event& e) {
        auto& touch = static_cast<TouchEvent&>(e);
        phases.push_back(touch.phase + (touch.interactsWith(t.button.get()) ? "+over" : "-over"));
        local = touch.getLocation(t.button.get());
    });
    touches.move(23, 24);
    // Stage point (23, 24) less the panel's offset of 20 gives (3, 4). This is checked at once,
    // since later moves overwrite local.
    EXPECT_NEAR(local.x, 3, 1e-9);
    EXPECT_NEAR(local.y, 4, 1e-9);
    touches.move(24, 24);
    touches.move(90, 90);  // leaves: the button gets "out"
    touches.move(91, 90);  // nothing more for the button
    EXPECT_EQ(phases, (std::vector<std::string>{"hover+over", "hover+over", "out-over"}));
}

TEST(TouchProcessor, touchOnEmptySpaceTargetsTheStageAndARemovedTargetIsSkipped) {
    Tree t;
    TouchProcessor touches(*t.stage);
    DisplayObject* target = nullptr;
    t.stage->addEventListener(EVENT_TOUCH, [&](Event& e) { target = e.target; });
    // No object lies at (90, 90), so the stage itself is the target; root is not on the path and
    // the log stays empty.
    touches.down(90, 90);
    touches.up(90, 90);
    EXPECT_EQ(target, t.stage.get());
    EXPECT_TRUE(t.log.empty());

    touches.down(25, 25);
    t.panel->removeChildren();
    // The parent's and Tree's references are now both dropped, so the move and the release find no
    // pressed object and add nothing to the three began entries.
    t.button.reset();  // the pressed object is gone
    touches.move(26, 26);
    touches.up(26, 26);
    EXPECT_EQ(t.log.size(), 3u);  // only the began
}
