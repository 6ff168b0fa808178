#pragma once

#include <memory>

class DisplayObject;
class Stage;

// Turns the single pointer (mouse or finger, in stage pixels) into touch
// events: a press hits the topmost touchable object, which stays the
// target of the moves and the release; moving with nothing pressed hovers,
// and the object the pointer leaves gets an "out" touch. Owned by the Engine.
class TouchProcessor {
public:
    explicit TouchProcessor(Stage& stage);

    void down(double stageX, double stageY);
    // A move while pressed, else a hover.
    void move(double stageX, double stageY);
    void up(double stageX, double stageY);
    void setModifiers(bool shift, bool ctrl);
    bool isDown() const { return pressed; }
    double lastX() const { return posX; }
    double lastY() const { return posY; }

private:
    void send(DisplayObject* target, const char* phase, DisplayObject* over);
    DisplayObject* targetAt(double stageX, double stageY);

    Stage& stage;
    bool pressed = false;
    bool shiftDown = false;
    bool ctrlDown = false;
    double posX = 0;
    double posY = 0;
    std::weak_ptr<DisplayObject> touchTarget;
    std::weak_ptr<DisplayObject> hoverTarget;
};
