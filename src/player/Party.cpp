#include "player/Party.h"

#include "actors/Hero.h"

void Party::reactivate() {
    for (const std::weak_ptr<Hero>& slot : frontSlots) {
        if (auto hero = slot.lock()) hero->active = true;
    }
}
