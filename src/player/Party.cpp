#include "player/Party.h"

#include "actors/Hero.h"

Hero* Party::heroAt(int column, int row) const {
    if (row != 0 || column < 0 || column >= static_cast<int>(frontSlots.size())) return nullptr;
    return frontSlots[column].lock().get();
}

void Party::reactivate() {
    for (const std::weak_ptr<Hero>& slot : frontSlots) {
        if (auto hero = slot.lock()) hero->active = true;
    }
}

Hero* Party::getSlot(int column, int row) const {
    if (row != 0 || column < 0 || column >= static_cast<int>(frontSlots.size())) return nullptr;
    return frontSlots[column].lock().get();
}

bool Party::hasHero(const std::string& heroId) const {
    for (int column = 0; column < 3; ++column)
        if (Hero* hero = getSlot(column, 0); hero && hero->id == heroId) return true;
    return false;
}
