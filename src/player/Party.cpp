#include "player/Party.h"

#include "actors/Hero.h"

void Party::reactivate() {
    for (Hero* hero : frontSlots) {
        if (hero) hero->active = true;
    }
}
