/*
 * Answers where a touch lies in an object's own space and whether it falls within a given object.
 */
#include "platform/engine/TouchEvent.h"

#include <utility>

#include "platform/engine/Container.h"

TouchEvent::TouchEvent(std::string phase, double globalX, double globalY)
    : Event(EVENT_TOUCH, true), phase(std::move(phase)), globalX(globalX), globalY(globalY) {}

Point TouchEvent::getLocation(const DisplayObject* space) const {
    if (!space) return {globalX, globalY};
    return space->globalToLocal(globalX, globalY);
}

bool TouchEvent::interactsWith(const DisplayObject* obj) const {
    // Climbs from the touched object through its parents, so touching a child counts for its
    // containers; a null `over` gives false.
    for (const DisplayObject* o = over; o; o = o->parent) {
        if (o == obj) return true;
    }
    return false;
}
