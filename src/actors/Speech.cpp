#include "actors/Speech.h"

#include <algorithm>

#include "frame/Director.h"

void Speech::doRemove() {
    auto& list = director->tooltipList;
    auto it = std::find_if(list.begin(), list.end(), [this](const auto& each) { return each.get() == this; });
    if (it != list.end()) list.erase(it);
}

void Speech::update() {
    ++life;
    if (dueRemove && life > REMOVE_FRAMES) doRemove();
}
