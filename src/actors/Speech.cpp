#include "actors/Speech.h"

#include "world/WorldContext.h"

void Speech::doRemove() {
    world.tooltipList.remove(this);
}

void Speech::update() {
    ++life;
    if (dueRemove && life > REMOVE_FRAMES) doRemove();
}
