/*
 * Keeps the state of one pointer between calls and turns presses, moves and releases into
 * dispatched touch events. The pressed and hovered objects are held weakly, so one that has been
 * destroyed simply gets no further events. Each call stores the new position first, because send()
 * stamps the stored position and modifier keys on the event.
 */
#include "platform/engine/TouchProcessor.h"

#include "platform/engine/Stage.h"
#include "platform/engine/TouchEvent.h"

TouchProcessor::TouchProcessor(Stage& stage) : stage(stage) {}

DisplayObject* TouchProcessor::targetAt(double stageX, double stageY) {
    return stage.hitTest(stageX, stageY);
}

void TouchProcessor::send(DisplayObject* target, const char* phase, DisplayObject* over) {
    if (!target) return;
    // Holds the target for the whole dispatch, so a listener that drops the last other reference
    // doesn't destroy it mid-call.
    std::shared_ptr<DisplayObject> keep = target->weak_from_this().lock();
    TouchEvent event(phase, posX, posY);
    event.over = over;
    event.shiftKey = shiftDown;
    event.ctrlKey = ctrlDown;
    target->dispatchEvent(event);
}

void TouchProcessor::setModifiers(bool shift, bool ctrl) {
    shiftDown = shift;
    ctrlDown = ctrl;
}

void TouchProcessor::down(double stageX, double stageY) {
    // A press that arrives while another is held first ends the old touch at its last position.
    if (pressed) up(posX, posY);
    posX = stageX;
    posY = stageY;
    pressed = true;
    DisplayObject* target = targetAt(stageX, stageY);
    std::shared_ptr<DisplayObject> hovered = hoverTarget.lock();
    hoverTarget.reset();
    // Pressing the hovered object itself sends no "out", only "began".
    if (hovered && hovered.get() != target) send(hovered.get(), TOUCH_OUT, target);
    touchTarget = target ? target->weak_from_this() : std::weak_ptr<DisplayObject>();
    send(target, TOUCH_BEGAN, target);
}

void TouchProcessor::move(double stageX, double stageY) {
    posX = stageX;
    posY = stageY;
    DisplayObject* over = targetAt(stageX, stageY);
    if (pressed) {
        if (std::shared_ptr<DisplayObject> t = touchTarget.lock()) send(t.get(), TOUCH_MOVED, over);
        return;
    }
    std::shared_ptr<DisplayObject> hovered = hoverTarget.lock();
    if (hovered && hovered.get() != over) send(hovered.get(), TOUCH_OUT, over);
    hoverTarget = over ? over->weak_from_this() : std::weak_ptr<DisplayObject>();
    send(over, TOUCH_HOVER, over);
}

void TouchProcessor::up(double stageX, double stageY) {
    if (!pressed) return;
    posX = stageX;
    posY = stageY;
    // Cleared before "ended" goes out, so listeners already see isDown() as false.
    pressed = false;
    DisplayObject* over = targetAt(stageX, stageY);
    std::shared_ptr<DisplayObject> t = touchTarget.lock();
    touchTarget.reset();
    if (t) send(t.get(), TOUCH_ENDED, over);
}
