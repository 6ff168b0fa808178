#include "player/Party.h"

#include "actors/Hero.h"
#include "player/Player.h"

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

void Party::clear() {
    frontSlots.clear();
    layout.clear();
    // A new game raids with the warrior and the healer.
    for (std::size_t i = 0; i < player->heroes.size(); ++i) {
        player->heroes[i]->active = i < 2;
        if (i < 2) frontSlots.push_back(player->heroes[i]);
    }
}
